#include "platform/system/Device.h"

#include <QSysInfo>

QString Device::name() {
    return QSysInfo::machineHostName();
}

QString Device::systemVersion() {
    // Qt reads VERSION_ID from /etc/os-release (or /usr/lib/os-release).
    return QSysInfo::productVersion();
}
