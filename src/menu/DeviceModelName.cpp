/*
 * Turns the kernel's machine identifier into a marketing name. deviceModelName reads the
 * identifier with uname and copies it into a fixed 256-byte field. machineIdentifier keeps only
 * that field's ASCII bytes, and modelName looks the result up in a table of identifier groups. An
 * identifier the table does not hold is returned unchanged.
 */
#include "menu/DeviceModelName.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <sys/utsname.h>

namespace {
// One marketing name with every identifier that maps to it; identifiers are compared whole, so a
// prefix never matches.
struct ModelGroup {
    std::initializer_list<const char*> identifiers;
    const char* name;
};

// Searched in this order; the first equal identifier wins.
const ModelGroup modelGroups[] = {
    {{"iPod5,1"}, "iPod Touch 5"},
    {{"iPod7,1"}, "iPod Touch 6"},
    {{"iPhone3,1", "iPhone3,2", "iPhone3,3"}, "iPhone 4"},
    {{"iPhone4,1"}, "iPhone 4s"},
    {{"iPhone5,1", "iPhone5,2"}, "iPhone 5"},
    {{"iPhone5,3", "iPhone5,4"}, "iPhone 5c"},
    {{"iPhone6,1", "iPhone6,2"}, "iPhone 5s"},
    {{"iPhone7,2"}, "iPhone 6"},
    {{"iPhone7,1"}, "iPhone 6 Plus"},
    {{"iPhone8,1"}, "iPhone 6s"},
    {{"iPhone8,2"}, "iPhone 6s Plus"},
    {{"iPhone9,1", "iPhone9,3"}, "iPhone 7"},
    {{"iPhone9,2", "iPhone9,4"}, "iPhone 7 Plus"},
    {{"iPhone8,4"}, "iPhone SE"},
    {{"iPhone10,1", "iPhone10,4"}, "iPhone 8"},
    {{"iPhone10,2", "iPhone10,5"}, "iPhone 8 Plus"},
    {{"iPhone10,3", "iPhone10,6"}, "iPhone X"},
    {{"iPhone11,2"}, "iPhone XS"},
    {{"iPhone11,4", "iPhone11,6"}, "iPhone XS Max"},
    {{"iPhone11,8"}, "iPhone XR"},
    {{"iPhone12,1"}, "iPhone 11"},
    {{"iPhone12,3"}, "iPhone 11 Pro"},
    {{"iPhone12,5"}, "iPhone 11 Pro Max"},
    {{"iPad2,1", "iPad2,2", "iPad2,3", "iPad2,4"}, "iPad 2"},
    {{"iPad3,1", "iPad3,2", "iPad3,3"}, "iPad 3"},
    {{"iPad3,4", "iPad3,5", "iPad3,6"}, "iPad 4"},
    {{"iPad4,1", "iPad4,2", "iPad4,3"}, "iPad Air"},
    {{"iPad5,3", "iPad5,4"}, "iPad Air 2"},
    {{"iPad6,11", "iPad6,12"}, "iPad 5"},
    {{"iPad7,5", "iPad7,6"}, "iPad 6"},
    {{"iPad2,5", "iPad2,6", "iPad2,7"}, "iPad Mini"},
    {{"iPad4,4", "iPad4,5", "iPad4,6"}, "iPad Mini 2"},
    {{"iPad4,7", "iPad4,8", "iPad4,9"}, "iPad Mini 3"},
    {{"iPad5,1", "iPad5,2"}, "iPad Mini 4"},
    {{"iPad6,3", "iPad6,4"}, "iPad Pro 9.7 Inch"},
    {{"iPad6,7", "iPad6,8"}, "iPad Pro 12.9 Inch"},
    {{"iPad7,1", "iPad7,2"}, "iPad Pro (12.9-inch) (2nd generation)"},
    {{"iPad7,3", "iPad7,4"}, "iPad Pro (10.5-inch)"},
    {{"iPad8,1", "iPad8,2", "iPad8,3", "iPad8,4"}, "iPad Pro (11-inch)"},
    {{"iPad8,5", "iPad8,6", "iPad8,7", "iPad8,8"}, "iPad Pro (12.9-inch) (3rd generation)"},
    {{"AppleTV5,3"}, "Apple TV"},
    {{"AppleTV6,2"}, "Apple TV 4K"},
    {{"AudioAccessory1,1"}, "HomePod"},
};
} // namespace

QString machineIdentifier(const MachineField& field) {
    QString identifier;
    for (const char byte : field) {
        // Casting to signed char makes bytes 128 to 255 negative whatever the signedness of plain
        // char, so the test below drops them along with zero.
        const auto value = static_cast<signed char>(byte);
        // Zero bytes are passed over, not taken as the end; bytes outside ASCII have no place in an
        // identifier and are left out.
        if (value > 0)
            identifier.append(QChar(char16_t(value)));
    }
    return identifier;
}

// A linear scan over every group and identifier. The comparison is exact and case-sensitive, and
// the first group in table order that holds the identifier supplies the name.
QString modelName(const QString& identifier) {
    for (const ModelGroup& group : modelGroups)
        for (const char* known : group.identifiers)
            if (identifier == QLatin1String(known))
                return QString::fromLatin1(group.name);
    return identifier;
}

QString deviceModelName() {
    utsname system;
    // The result of uname is not checked; zeroing first makes a failed call read as a field of
    // zero bytes, not as uninitialised memory.
    std::memset(&system, 0, sizeof system);
    uname(&system);
    MachineField field{};
    // Copies no more than both buffers hold, so a longer machine field is cut at 256 bytes and a
    // shorter one leaves the rest of the array zero.
    std::copy_n(system.machine, std::min(sizeof system.machine, field.size()), field.begin());
    return modelName(machineIdentifier(field));
}
