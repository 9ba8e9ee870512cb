/*
 * Drives a progress callback from 0 to 1, either at once or through an eased animation owned by
 * context, then runs done from the main loop.
 */
#include "platform/ui/Transition.h"

#include "platform/core/DispatchQueue.h"

#include <QEasingCurve>
#include <QPointer>
#include <QVariantAnimation>

namespace {
constexpr int animationMs = 280;
}

void runTransition(QObject* context, bool animated, std::function<void(double)> step,
                   std::function<void()> done) {
    if (!animated) {
        step(1.0);
        // Posted rather than called, so done runs after the caller returns in both paths.
        DispatchQueue::main().async(std::move(done));
        return;
    }
    // Owned by context, so if context is destroyed the animation goes with it and neither step nor
    // done runs again.
    auto* animation = new QVariantAnimation(context);
    animation->setDuration(animationMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    QObject::connect(animation, &QVariantAnimation::valueChanged, animation,
                     [step](const QVariant& value) { step(value.toDouble()); });
    QObject::connect(animation, &QVariantAnimation::finished, animation, [animation, done = std::move(done)] {
        animation->deleteLater();
        done();
    });
    // Sets the start state before the first animated frame is drawn.
    step(0.0);
    animation->start();
}
