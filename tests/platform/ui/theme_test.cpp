/*
 * Checks that QML scenes take their colours from the shared Theme instead of writing their own.
 * sceneFiles gathers every .qml file under the source tree and the test data. colourLiterals scans
 * each file's text for quoted strings that QColor accepts as colours, and for Qt colour-making
 * calls. One test runs the scan on a known scene to prove it finds colours. A last test builds a
 * scene through the shared engine and reads Theme values back as typed properties.
 */
#include "platform/ui/Theme.h"
#include "platform/ui/UiContext.h"

#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Every QML file of the app's modules and of the tests' data.
QStringList sceneFiles() {
    QStringList files;
    const QString tests = QStringLiteral(GLYPHORA_TEST_DATA);
    // The source tree is found two directories up from the test data directory.
    for (const QString& root : {tests + QStringLiteral("/../../src"), tests}) {
        QDirIterator it(root, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir::cleanPath(it.next());
    }
    return files;
}

// What in a scene would write a colour of its own: a string QML reads as a colour ("#3D5AFE", "white" ...;
// "transparent" paints nothing and may stay) or a colour made by a function.
QStringList colourLiterals(const QString& source) {
    QStringList found;
    // Matches a double-quoted string on one line, allowing backslash escapes; capture 1 is its
    // content without the quotes.
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
    for (auto match = literal.globalMatch(source); match.hasNext();) {
        const QString text = match.next().captured(1);
        // isValidColorName accepts both names and hex forms, while ordinary words such as "Delete"
        // fail it.
        if (text != QLatin1String("transparent") && QColor::isValidColorName(text))
            found << text;
    }
    static const QRegularExpression made(
        QStringLiteral(R"re(\bQt\.(rgba|hsla|hsva|lighter|darker|tint)\s*\()re"));
    for (auto match = made.globalMatch(source); match.hasNext();)
        found << match.next().captured(0);
    return found;
}

} // namespace

TEST(Theme, NoSceneWritesAColourOfItsOwn) {
    const QStringList files = sceneFiles();
    // The lower bound stops a wrong search path from passing the test with no files checked.
    ASSERT_GE(files.size(), 20) << "the scenes were not found";
    for (const QString& path : files) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QStringList literals = colourLiterals(QString::fromUtf8(file.readAll()));
        EXPECT_TRUE(literals.isEmpty())
            << path.toStdString() << ": " << literals.join(QStringLiteral(", ")).toStdString();
    }
}

TEST(Theme, TheCheckFindsColoursWrittenInAScene) {
    const QString scene = QStringLiteral(
        "Rectangle { color: \"#3D5AFE\"; border.color: \"white\"; Text { text: \"Delete\"; color: "
        "Qt.rgba(0, 0, 0, 1) } Rectangle { color: \"transparent\" } }");
    // All string literals come first and the function calls after them; "Delete" and "transparent"
    // are left out.
    EXPECT_EQ(colourLiterals(scene),
              QStringList({QStringLiteral("#3D5AFE"), QStringLiteral("white"), QStringLiteral("Qt.rgba(")}));
}

// A scene of any module reads the theme the screen kit draws with, typed.
TEST(Theme, ScenesReadTheOneTheme) {
    QQmlEngine& engine = UiContext::shared().qmlEngine();
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Glyphora.Platform\nItem {\n"
                      "  property color brand: Theme.brand\n  property color scrim: Theme.scrim\n"
                      "  property int body: Theme.fontBody\n  property int target: Theme.touchTarget\n}\n",
                      QUrl(QStringLiteral("qrc:/ThemeProbe.qml")));
    std::unique_ptr<QObject> probe(component.create());
    ASSERT_NE(probe, nullptr) << component.errorString().toStdString();
    EXPECT_EQ(probe->property("brand").value<QColor>(), Theme::brand);
    EXPECT_EQ(probe->property("brand").value<QColor>(), QColor(0x3D, 0x5A, 0xFE));
    EXPECT_EQ(probe->property("scrim").value<QColor>(), QColor(0, 0, 0, 0x66)) << "dims with its alpha";
    EXPECT_EQ(probe->property("body").toInt(), Theme::fontBody);
    EXPECT_GE(probe->property("target").toInt(), 44) << "a finger's touch target";
}
