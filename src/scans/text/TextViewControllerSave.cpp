// The text screen's save action: a new scan (folder, image file, record) or an update of a reopened one.
#include "scans/text/TextViewController.h"

#include "app/Utilities.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/FileManager.h"
#include "platform/media/Image.h"
#include "scans/store/ScanFolder.h"
#include "scans/store/ScanStore.h"

namespace {
constexpr double jpegQuality = 0.9;
constexpr double leaveDelaySeconds = 0.4;
const QString savedMessage = QStringLiteral("Saved Successfully");
const QString notSavedMessage = QStringLiteral("Could not save the scan");
const QString imageNotEncoded = QStringLiteral("The picture couldn\u2019t be encoded as JPEG.");
} // namespace

void TextViewController::saveBtn(QObject*) {
    if (!hasText())
        return;
    const QString savedText = text();
    if (m_fromTbl.value_or(false)) {
        // A store that refused the change is not confirmed as saved: the screen and its text stay.
        if (!updateTextRecords(m_person, savedText, savedText, Utilities::currentDateTimeString())) {
            showToast(notSavedMessage);
            return;
        }
    } else if (!saveNewScan(savedText)) {
        return;
    }
    showToast(savedMessage);
    DispatchQueue::main().asyncAfter(leaveDelaySeconds, [self = self()] { self->popWithoutAnimation(); });
}

bool TextViewController::saveNewScan(const QString& savedText) {
    const QString folderPath = ScanFolder::newFolderPath(Utilities::currentDateTimeString());
    if (FileManager::fileExists(folderPath)) {
        Console::line(QStringLiteral("errorrrrr"));
        return false;
    }
    // Encoded before anything is written, so that a crash while encoding leaves no folder behind, and a
    // picture the encoder cannot take (wider than JPEG allows) never becomes an empty image file.
    const QByteArray jpeg = m_selectImage ? m_selectImage->jpegData(jpegQuality) : QByteArray();
    if (jpeg.isEmpty()) {
        Console::line(QStringLiteral("Could not save image: ") + imageNotEncoded);
        showToast(notSavedMessage);
        return false;
    }
    // Without its folder a scan has nowhere to keep its image: nothing is written and the text stays here.
    if (const std::optional<Error> error = FileManager::createDirectory(folderPath, true)) {
        Console::line(QStringLiteral("Could not create folder: ") + error->localizedDescription());
        showToast(notSavedMessage);
        return false;
    }
    const QString imagePath =
        folderPath + QLatin1Char('/') + Utilities::currentDateTimeString() + QStringLiteral(".png");
    // A record whose folder holds no image would be pruned from the history later, losing the text after
    // "Saved Successfully": a refused image stops the save instead, and the empty folder goes again.
    if (const std::optional<Error> error = FileManager::createFile(imagePath, jpeg)) {
        Console::line(QStringLiteral("Could not save image: ") + error->localizedDescription());
        // Best effort: a folder that stays has no record, so no scan ever shows it.
        (void)FileManager::removeItem(folderPath);
        showToast(notSavedMessage);
        return false;
    }
    Console::line(QStringLiteral("imagePathdhhdhd") + imagePath);

    const std::optional<QString> reRooted = ScanFolder::path(folderPath);
    Console::line(QStringLiteral("DirectoryURL") + FileManager::fileUrlText(reRooted.value_or(folderPath)));
    const Result<QStringList> listing = ScanFolder::contents(folderPath);
    if (listing) {
        const QString listingText = FileManager::listingText(listing.value());
        Console::line(listingText);
        Console::line(QStringLiteral("imageFilesss: ") + listingText);
    } else {
        Console::line(listing.error().fullDescription());
    }

    // A record the store refused leaves no scan behind: its folder goes, the text stays on screen.
    if (!saveTextRecord(folderPath, savedText, QStringLiteral("B"), savedText,
                        Utilities::currentShortDateString())) {
        // Best effort, as above: without its record the folder shows nowhere.
        (void)FileManager::removeItem(folderPath);
        showToast(notSavedMessage);
        return false;
    }
    return true;
}
