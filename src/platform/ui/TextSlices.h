#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// Cuts a text holding very long paragraphs into short pieces for a read-only display. Qt Quick's text view
// draws each paragraph in time growing with the square of its number of wrapped lines (10 MB on one line
// took over a minute), while short pieces, each its own paragraph, draw in time growing with the length.
class TextSlices final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // The longest piece; a paragraph longer than this is what makes a text need pieces.
    static constexpr qsizetype longest = 2000;

    TextSlices() = default;

    // The pieces of `text`, empty when no paragraph is longer than `longest`. Joined they give `text`
    // exactly: a piece ends at a line break (which it keeps), after the last white space that lets it
    // stay within `longest`, or at `longest` when there is none (never inside a surrogate pair).
    Q_INVOKABLE static QStringList of(const QString& text);
    // The pieces of `text` cut as above whether or not it needs them (none for the empty text).
    static QStringList cut(const QString& text);
};
