#include "platform/core/Timer.h"

#include <QCoreApplication>
#include <QMetaMethod>

Timer::Timer(double interval, bool repeats, Block block)
    : QObject(QCoreApplication::instance()), m_block(std::move(block)), m_repeats(repeats) {
    m_qtimer.setTimerType(Qt::PreciseTimer);
    m_qtimer.setInterval(int(interval * 1000.0 + 0.5));
    m_qtimer.setSingleShot(!repeats);
    connect(&m_qtimer, &QTimer::timeout, this, &Timer::fire);
    m_qtimer.start();
}

Timer* Timer::scheduledTimer(double interval, bool repeats, Block block) {
    return new Timer(interval, repeats, std::move(block));
}

Timer* Timer::scheduledTimer(double interval, QObject* target, const char* selector, bool repeats) {
    QPointer<QObject> weakTarget(target);
    const QByteArray method(selector);
    const bool takesTimer =
        target && target->metaObject()->indexOfMethod(QByteArray(method + "(QObject*)").constData()) >= 0;
    return new Timer(interval, repeats, [weakTarget, method, takesTimer](Timer* timer) {
        if (!weakTarget)
            return;
        if (takesTimer)
            QMetaObject::invokeMethod(weakTarget, method.constData(), Qt::DirectConnection,
                                      Q_ARG(QObject*, timer));
        else
            QMetaObject::invokeMethod(weakTarget, method.constData(), Qt::DirectConnection);
    });
}

void Timer::fire() {
    if (!m_valid)
        return;
    if (m_block)
        m_block(this);
    if (!m_repeats)
        invalidate();
}

void Timer::invalidate() {
    if (!m_valid)
        return;
    m_valid = false;
    m_qtimer.stop();
    m_block = nullptr;
    deleteLater();
}
