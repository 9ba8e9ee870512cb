#pragma once

#include "platform/ui/RatingPrompt.h"

#include <QPointer>
#include <QtGlobal>
#include <memory>

class Window;

// Shows the store's rating prompt in a window. One real implementation (a card with five stars over the
// window); tests may install a double.
class ReviewPrompt {
public:
    virtual ~ReviewPrompt() = default;
    virtual void show(Window& window) = 0;
    virtual bool isShowing() const = 0;

    // The store's own prompt: what Services::get<ReviewPrompt>() gives unless overridden.
    static std::shared_ptr<ReviewPrompt> makeReal();

protected:
    ReviewPrompt() = default;
    Q_DISABLE_COPY_MOVE(ReviewPrompt)
};

// The store's own prompt: "Enjoying <app>?" with five stars, "Submit" and "Not Now".
class StarRatingPrompt final : public ReviewPrompt {
public:
    StarRatingPrompt() = default;
    void show(Window& window) override;
    bool isShowing() const override { return m_current && m_current->isShowing(); }
    // The prompt on screen now, if any.
    RatingPrompt* current() const { return isShowing() ? m_current.data() : nullptr; }

private:
    QPointer<RatingPrompt> m_current;
};
