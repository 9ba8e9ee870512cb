#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <memory>

class FocusRing;
class QQuickItem;
class QQuickWindow;
class ScreenController;
class WindowKeyboard;

// A window with a root screen: a content layer for the root, a presentation layer for screens shown over
// it, and an overlay layer for transient messages. Phone-sized by default; wide windows behave as tablets.
class Window final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Window)
public:
    enum class InterfaceStyle { Unspecified, Light, Dark };
    static constexpr QSize phoneSize{390, 844};
    static constexpr int tabletMinimumWidth = 700;

    explicit Window(QSize size = phoneSize, QObject* parent = nullptr);
    ~Window() override;

    QQuickWindow* quickWindow() const { return m_quickWindow.get(); }
    void setRootViewController(const std::shared_ptr<ScreenController>& root);
    ScreenController* rootViewController() const { return m_root.get(); }
    void makeKeyAndVisible();
    bool isKeyWindow() const;

    QQuickItem* contentLayer() const { return m_contentLayer; }
    QQuickItem* presentationLayer() const { return m_presentationLayer; }
    QQuickItem* overlayLayer() const { return m_overlayLayer; }
    // The ring around the control the keyboard has reached.
    FocusRing* focusRing() const { return m_focusRing; }
    const WindowKeyboard& keyboard() const { return *m_keyboard; }

    InterfaceStyle overrideUserInterfaceStyle() const { return m_style; }
    void setOverrideUserInterfaceStyle(InterfaceStyle style);
    // Tablet behaviour (popovers) when the window is wide.
    bool isWide() const;

private:
    void fitLayers();

    std::unique_ptr<WindowKeyboard> m_keyboard; // before the window, which uses it
    std::unique_ptr<QQuickWindow> m_quickWindow;
    QQuickItem* m_rootItem = nullptr;
    QQuickItem* m_contentLayer = nullptr;
    QQuickItem* m_presentationLayer = nullptr;
    QQuickItem* m_overlayLayer = nullptr;
    FocusRing* m_focusRing = nullptr; // on the overlay layer
    std::shared_ptr<ScreenController> m_root;
    InterfaceStyle m_style = InterfaceStyle::Unspecified;
};
