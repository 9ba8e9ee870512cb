#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

#include <QQuickItem>
class NavigationController;
class Storyboard;
class Window;

// The controller of one screen: loads its view (a QML scene), gets the load / appear / disappear / layout
// hooks, and presents other screens over itself. Screens are shared: the navigation stack, presentations
// and queued work that must keep a screen alive hold a std::shared_ptr to it.
class ScreenController : public QObject, public std::enable_shared_from_this<ScreenController> {
    Q_OBJECT
    QML_ANONYMOUS
protected:
    ScreenController();

public:
    enum class PresentationStyle {
        FullScreen,         // covers the screen below, which disappears and appears again when it goes away
        OverCurrentContext, // alerts and sheets: the screen below stays on screen
        Popover,            // anchored at a source item when the window is wide, a bottom sheet otherwise
    };

    ~ScreenController() override;

    // The one way to make a screen: shared, and deleted from the event loop, since a screen may still be
    // inside a QML call when its last owner lets go.
    template <typename T, typename... Args> static std::shared_ptr<T> create(Args&&... args) {
        return std::shared_ptr<T>(new T(std::forward<Args>(args)...),
                                  [](T* screen) { screen->deleteLater(); });
    }

    // The plain class name, as the meta-object has it (no namespace).
    QString className() const;
    // "<ClassName: 0x...>", as screens print themselves in console lines.
    QString description() const;

    QQuickItem* view();
    bool isViewLoaded() const { return m_view != nullptr; }
    void setSceneSource(const QUrl& qmlFile) { m_sceneSource = qmlFile; }
    Storyboard* storyboard() const;
    void setStoryboard(Storyboard* storyboard);

    ScreenController* parentController() const { return m_parentController; }
    NavigationController* navigationController() const;
    Window* window() const;

    void present(const std::shared_ptr<ScreenController>& screen, bool animated,
                 std::function<void()> completion = {});
    // Dismisses what this screen presents; or, when it presents nothing, this screen itself.
    void dismiss(bool animated, std::function<void()> completion = {});
    ScreenController* presentedViewController() const { return m_presented.get(); }
    ScreenController* presentingViewController() const { return m_presenting; }
    PresentationStyle modalPresentationStyle() const { return m_presentationStyle; }
    void setModalPresentationStyle(PresentationStyle style) { m_presentationStyle = style; }

    bool isAppeared() const { return m_appearance == Appearance::Appeared; }

    // Hooks, called by the layer.
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool) {}
    virtual void viewDidAppear(bool) {}
    virtual void viewWillDisappear(bool) {}
    virtual void viewDidDisappear(bool) {}
    virtual void viewDidLayoutSubviews() {}

    // The keyboard, when this screen is on top. Escape backs out as the screen's cancel does, Enter answers
    // with its default button, Back leaves through its back action; each returns whether it did anything.
    // The default Back presses the scene's "backButton" when it shows one.
    virtual bool performEscape() { return false; }
    virtual bool performReturn() { return false; }
    virtual bool performBack();
    // The part of the view the keyboard stays in while this screen is on top: the whole view, or a panel
    // the screen shows over the rest.
    virtual QQuickItem* keyboardArea() { return view(); }

    std::shared_ptr<ScreenController> sharedFromThis() { return shared_from_this(); }

    // Appearance transitions, driven by containers and presentations; they forward to the screens a
    // container shows.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

protected:
    // Makes the view; the default loads the scene's QML file with this controller as its `controller`.
    virtual QQuickItem* loadView();
    // Connects outlets after the view is made; find them with outlet().
    virtual void connectOutlets() {}
    // The scene item with this objectName, or null.
    QQuickItem* outlet(const char* objectName) const;
    void setParentController(ScreenController* parent) { m_parentController = parent; }
    // The screens a container shows and forwards its appearance to.
    virtual QList<ScreenController*> appearanceChildren() const { return {}; }
    void scheduleLayout();

private:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    friend class NavigationController;
    friend class TabBarController;

    ScreenController* presentationHost();

    QUrl m_sceneSource;
    QPointer<Storyboard> m_storyboard;
    QQuickItem* m_view = nullptr; // owned; deleted with the controller
    QPointer<ScreenController> m_parentController;
    std::shared_ptr<ScreenController> m_presented;
    QPointer<ScreenController> m_presenting;
    PresentationStyle m_presentationStyle = PresentationStyle::FullScreen;
    Appearance m_appearance = Appearance::Disappeared;
    bool m_layoutScheduled = false;
    bool m_transitionAnimated = false;
};
