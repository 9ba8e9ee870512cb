#pragma once

#include <QString>
#include <array>

// The device's model as its maker sells it ("iPhone 8"), from the hardware machine identifier.
// An identifier the table does not know comes back as it is.
QString deviceModelName();

// The pieces, for callers that already hold a machine field: the identifier a 256-byte field spells
// (zero bytes and bytes of 128 or more are skipped, the walk never stops early), and its marketing name.
using MachineField = std::array<char, 256>;
QString machineIdentifier(const MachineField& field);
QString modelName(const QString& identifier);
