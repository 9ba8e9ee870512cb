#pragma once

#include <QHash>
#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>

class ScreenController;

// A registry of scenes by identifier: each scene is a controller class and its QML file. Instantiating a
// scene makes both and connects them; the initial scene is what a window shows first.
class Storyboard final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Storyboard)
public:
    using InitialScene = std::function<std::shared_ptr<ScreenController>(Storyboard&)>;

    // The storyboard registered under `name`, made on first use.
    static Storyboard& named(const QString& name);

    QString name() const { return objectName(); }
    // `controllerClass` needs an invokable constructor taking a QObject* parent.
    void registerScene(const QString& identifier, const QMetaObject& controllerClass, const QUrl& qmlFile);
    void setInitialScene(InitialScene makeInitial) { m_initial = std::move(makeInitial); }

    // A new controller for the scene (its view loads on first use), or null for an unknown identifier.
    std::shared_ptr<ScreenController> instantiateViewController(const QString& identifier);
    template <typename T> std::shared_ptr<T> instantiate(const QString& identifier) {
        return std::dynamic_pointer_cast<T>(instantiateViewController(identifier));
    }
    std::shared_ptr<ScreenController> instantiateInitialViewController();

    // Screens are QObjects that may still be in a QML call when their last owner lets go: delete them
    // from the event loop.
    template <typename T> static std::shared_ptr<T> adopt(T* screen) {
        return std::shared_ptr<T>(screen, [](T* s) { s->deleteLater(); });
    }

private:
    explicit Storyboard(const QString& name);

    struct Scene {
        const QMetaObject* controllerClass;
        QUrl qmlFile;
    };
    QHash<QString, Scene> m_scenes;
    InitialScene m_initial;
};
