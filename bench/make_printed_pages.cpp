// Writes the test suite's photo-like pages whose way up is hard to tell (notices in capitals and digits,
// lists of numbers and dates, addresses, two short lines; small and phone-sized) into a folder, upright and
// turned without a tag, each with its text beside it, named as the turned samples are so that
// ocr_orientation_bench and the samples' score.py read them:
//   NAME.jpg, NAME_turn90.jpg (turned anticlockwise), NAME_turn180.jpg, NAME_turn270.jpg, and NAME*.txt
//
//   make_printed_pages FOLDER

#include "PrintedPages.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    // Fonts are drawn without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() != 1) {
        QTextStream(stderr) << "usage: make_printed_pages FOLDER\n";
        return 2;
    }
    const QDir folder(arguments.first());
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    for (const PrintedPage& page : PrintedPages::all()) {
        for (int anticlockwise = 0; anticlockwise < 4; ++anticlockwise) {
            const QString name = anticlockwise
                                     ? QStringLiteral("%1_turn%2").arg(page.name).arg(90 * anticlockwise)
                                     : page.name;
            const QImage turned = PrintedPages::turned(page.upright, 4 - anticlockwise);
            QFile text(folder.filePath(name + QLatin1String(".txt")));
            if (!turned.save(folder.filePath(name + QLatin1String(".jpg")), "JPEG", 90) ||
                !text.open(QIODevice::WriteOnly))
                return 1;
            text.write(page.text.toUtf8() + '\n');
        }
    }
    return 0;
}
