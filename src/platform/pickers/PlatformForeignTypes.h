#pragma once

#include "platform/media/PhotoFolderModel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Types of the libraries below the screens that scenes read, made known to QML (and to qmllint).
struct PhotoFolderModelForeign {
    Q_GADGET
    QML_FOREIGN(PhotoFolderModel)
    QML_NAMED_ELEMENT(PhotoFolderModel)
    QML_UNCREATABLE("Made by the photo library")
};
