#pragma once

#include <QString>
#include <memory>

// The clipboard that text is copied to. One real implementation over the system clipboard; tests may
// put a double in its place.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    // The system clipboard: the pasteboard every copy goes to (Services::get<Pasteboard>()) unless
    // overridden.
    static std::shared_ptr<Pasteboard> makeReal();

    // The text on the pasteboard; empty when it holds none.
    virtual QString string() const = 0;
    // Replaces whatever the pasteboard holds with the text.
    virtual void setString(const QString& text) = 0;

protected:
    Pasteboard() = default;
    Q_DISABLE_COPY_MOVE(Pasteboard)
};

// The desktop's clipboard (QClipboard).
class SystemPasteboard final : public Pasteboard {
public:
    SystemPasteboard() = default;
    QString string() const override;
    void setString(const QString& text) override;
};
