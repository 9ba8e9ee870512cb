#include "TestSupport.h"

#include "menu/DeviceModelName.h"

#include <QByteArray>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/utsname.h>

namespace {
// A zero-filled machine field holding these bytes from its start.
MachineField fieldOf(const QByteArray& bytes) {
    MachineField field{};
    std::copy_n(bytes.constData(), std::min<qsizetype>(bytes.size(), qsizetype(field.size())), field.begin());
    return field;
}
} // namespace

TEST(DeviceModelName, NamesKnownModelsAndReturnsOthersUnchanged) {
    struct Case {
        QByteArray field;
        QString name;
    };
    const QList<Case> cases{
        {"iPhone10,4", "iPhone 8"},
        {"iPhone10,6", "iPhone X"},
        {"iPhone12,5", "iPhone 11 Pro Max"},
        {"iPad6,11", "iPad 5"},
        {"iPad6,12", "iPad 5"},
        {"iPad6,1", "iPad6,1"},
        {"AudioAccessory1,1", "HomePod"},
        {"AppleTV6,2", "Apple TV 4K"},
        {"AppleTV5,3", "Apple TV"},
        {"iPod5,1", "iPod Touch 5"},
        {"iPad8,8", "iPad Pro (12.9-inch) (3rd generation)"},
        {"iPhone8,4", "iPhone SE"},
        {"iPhone13,2", "iPhone13,2"},
        {"", ""},
        // Case, blanks and prefixes are not forgiven.
        {"iphone10,4", "iphone10,4"},
        {"iPhone10,4 ", "iPhone10,4 "},
        {" iPhone10,4", " iPhone10,4"},
        {"iPhone10", "iPhone10"},
        // Zero bytes are passed over, not taken as the end.
        {QByteArray("iPhone\0"
                    "10,4",
                    11),
         "iPhone 8"},
        {QByteArray("\0\0iPad5,1", 9), "iPad Mini 4"},
        // Bytes outside ASCII are left out and the walk goes on.
        {"iPhone\xC3\xA9"
         "10,1",
         "iPhone 8"},
        {"\xFFiPad2,5\x80", "iPad Mini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field.toStdString());
        EXPECT_EQ(modelName(machineIdentifier(fieldOf(c.field))), c.name);
    }
}

TEST(DeviceModelName, WalksAllTwoHundredFiftySixBytes) {
    MachineField field{};
    field.front() = 'i';
    field.back() = 'X';
    EXPECT_EQ(machineIdentifier(field), "iX");
    field.fill('\x7F');
    EXPECT_EQ(machineIdentifier(field).size(), 256);
}

TEST(DeviceModelName, ThisMachineIsNamedByItsOwnIdentifier) {
    utsname system{};
    ASSERT_EQ(uname(&system), 0);
    // No desktop machine is in the table: the identifier comes back unchanged.
    EXPECT_EQ(deviceModelName(), QString::fromLatin1(system.machine));
    EXPECT_FALSE(deviceModelName().isEmpty());
}
