#pragma once

#include <QString>
#include <functional>

// Every console line of the app goes through here, so tests can read exactly what was written.
class Console final {
public:
    using Observer = std::function<void(const QString&)>;

    static void line(const QString& text);
    // Tests install an observer; passing an empty function removes it.
    static void setObserver(Observer observer);
};
