#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QQuickItem;

// Shows short messages over a view: a dark pill in the lower middle that fades out by itself. One toast
// is on screen at a time; a new message replaces the one showing, so quick taps never stack up.
class ToastPresenter final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ToastPresenter)
public:
    // How long a toast stays before it fades.
    static constexpr int defaultDurationMs = 2000;
    static constexpr int fadeOutMs = 250;

    static ToastPresenter& shared();

    // Shows the message over the view (on its window's overlay layer when it is in one) with the default
    // duration, position and style; returns at once.
    void showToast(QQuickItem* view, const QString& message);

    // The message showing now; empty when no toast is up.
    QString currentMessage() const;
    QQuickItem* currentToast() const { return m_toast; }

signals:
    // A toast with this message has just been put over the view.
    void toastShown(QQuickItem* view, const QString& message);

private:
    ToastPresenter();
    void fadeOutCurrent();
    void removeCurrent();

    QPointer<QQuickItem> m_toast;
    QTimer m_fadeTimer;
};
