/*
 * Builds each application window. A QQuickWindow subclass passes key presses through
 * WindowKeyboard before and after the items see them, and a QML root item holds three layers found
 * by object name, or made empty when missing. fitLayers keeps the layers at the window's size.
 * setRootViewController puts the root screen's view in the content layer, and the appearance calls
 * run then if the window is visible, or later when makeKeyAndVisible first shows it. The
 * constructor and destructor add and remove the window in UiContext, whose last window is the key
 * one.
 */
#include "platform/ui/Window.h"

#include "platform/core/DispatchQueue.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/ItemProperty.h"
#include "platform/ui/ScreenController.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/UiLogging.h"
#include "platform/ui/WindowKeyboard.h"

#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
const QUrl windowRootScene(QStringLiteral("qrc:/qt/qml/Glyphora/Platform/WindowRoot.qml"));

// A Qt Quick window whose keys go through the window's keyboard habits around the items' own handling.
class KeyboardWindow final : public QQuickWindow {
public:
    explicit KeyboardWindow(WindowKeyboard& keyboard) : m_keyboard(keyboard) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // A true answer, as for Tab, consumes the key so no item ever sees it.
        if (m_keyboard.beforeItems(event))
            return;
        // The keyboard's afterItems answer replaces the accepted flag, and it is asked only when
        // no item took the key or nothing has focus.
        QQuickWindow::keyPressEvent(event);
        // With no item focused the key reached none, though it still reads as taken.
        if (!event->isAccepted() || !activeFocusItem())
            event->setAccepted(m_keyboard.afterItems(event));
    }

private:
    WindowKeyboard& m_keyboard;
};
} // namespace

Window::Window(QSize size, QObject* parent)
    : QObject(parent), m_keyboard(std::make_unique<WindowKeyboard>(*this)),
      m_quickWindow(std::make_unique<KeyboardWindow>(*m_keyboard)) {
    m_quickWindow->setTitle(QStringLiteral("Glyphora"));
    m_quickWindow->resize(size);
    m_quickWindow->setColor(Theme::surface);
    QQmlComponent component(&UiContext::shared().qmlEngine(), windowRootScene);
    m_rootItem = qobject_cast<QQuickItem*>(component.create());
    if (!m_rootItem) {
        qCWarning(lcUi, "Window root failed to load: %s", qPrintable(component.errorString()));
        // A plain item stands in, so the layers can still be made and the window still works
        // without the scene.
        m_rootItem = new QQuickItem;
    }
    // The destructor deletes the root item, so C++ ownership keeps the QML engine from deleting it
    // as well.
    QQmlEngine::setObjectOwnership(m_rootItem, QQmlEngine::CppOwnership);
    m_rootItem->setParentItem(m_quickWindow->contentItem());
    // findChild searches the root's whole tree by object name; a missing layer becomes an empty
    // item, both QObject child and visual child of the root, and layers made here stack in
    // creation order, content first.
    auto layer = [this](const char* name) {
        auto* item = m_rootItem->findChild<QQuickItem*>(QLatin1String(name));
        if (!item) {
            item = new QQuickItem(m_rootItem);
            item->setParentItem(m_rootItem);
        }
        return item;
    };
    m_contentLayer = layer("contentLayer");
    m_presentationLayer = layer("presentationLayer");
    m_overlayLayer = layer("overlayLayer");
    m_focusRing =
        new FocusRing(m_quickWindow.get(), m_overlayLayer, [this] { return m_keyboard->topLayer(); });
    connect(m_quickWindow.get(), &QWindow::widthChanged, this, &Window::fitLayers);
    connect(m_quickWindow.get(), &QWindow::heightChanged, this, &Window::fitLayers);
    // Sizes everything once now, because the size signals fire only on later changes.
    fitLayers();
    // addWindow puts this window last, so a newly made window becomes the key window.
    UiContext::shared().addWindow(this);
}

Window::~Window() {
    UiContext::shared().removeWindow(this);
    // The root's view is detached before the root item is deleted, and only if it was loaded, so
    // the view is not built just to take it out.
    if (m_root && m_root->isViewLoaded())
        m_root->view()->setParentItem(nullptr);
    delete m_rootItem;
}

void Window::fitLayers() {
    const QSizeF size = m_quickWindow->size();
    m_rootItem->setSize(size);
    // Children of the content and presentation layers always fill the window; on the overlay layer
    // only those with fillsLayer set do, so a toast keeps its own size.
    for (QQuickItem* layer : {m_contentLayer, m_presentationLayer, m_overlayLayer}) {
        layer->setSize(size);
        for (QQuickItem* child : layer->childItems())
            if (child->property("fillsLayer").toBool() || layer != m_overlayLayer)
                child->setSize(size);
    }
}

void Window::setRootViewController(const std::shared_ptr<ScreenController>& root) {
    // Checking isViewLoaded first avoids building the old root's view just to take it out.
    if (m_root && m_root->isViewLoaded())
        m_root->view()->setParentItem(nullptr);
    m_root = root;
    if (!m_root)
        return;
    QQuickItem* rootView = m_root->view();
    rootView->setParentItem(m_contentLayer);
    rootView->setSize(m_contentLayer->size());
    // A hidden window defers the appearance calls to makeKeyAndVisible.
    if (m_quickWindow->isVisible()) {
        m_root->beginAppearanceTransition(true, false);
        m_root->endAppearanceTransition();
    }
}

void Window::makeKeyAndVisible() {
    UiContext::shared().addWindow(this); // moves it to the key position
    // Only the first show begins an appearance, so calling this again on a visible window repeats
    // nothing.
    const bool wasVisible = m_quickWindow->isVisible();
    m_quickWindow->show();
    if (!wasVisible && m_root) {
        m_root->beginAppearanceTransition(true, false);
        // The end is posted to the main loop after show, and the lambda's copy of the pointer
        // keeps the controller alive even if the root is replaced meanwhile.
        DispatchQueue::main().async([root = m_root] { root->endAppearanceTransition(); });
    }
}

bool Window::isKeyWindow() const {
    return UiContext::shared().keyWindow() == this;
}

void Window::setOverrideUserInterfaceStyle(InterfaceStyle style) {
    m_style = style;
    // Only Dark sets darkStyle; Unspecified and Light both give false.
    setItemProperty(m_rootItem, "darkStyle", style == InterfaceStyle::Dark);
}

bool Window::isWide() const {
    // The default phone width of 390 is narrow; any width of 700 or more counts as wide.
    return m_quickWindow->width() >= tabletMinimumWidth;
}
