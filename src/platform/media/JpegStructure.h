#pragma once

#include "platform/media/Image.h"

#include <QByteArray>
#include <QtGlobal>

// What a walk over a JPEG's markers finds, before any decoder sees the file.
struct JpegStructure {
    // Whether the stream runs on to its end-of-image marker: the decoder takes a file that was cut short
    // without complaint and paints the missing rows grey, so a truncated photo is caught here instead.
    bool complete = false;
    // How many scans it holds before its end.
    int scans = 0;
    // The bytes libjpeg holds for the whole picture's blocks at once (a progressive file, or one whose
    // colours come in separate scans), whatever size it is decoded at; 0 when it decodes row by row.
    qint64 wholePictureBufferBytes = 0;

    // The most a buffered file may ask for: room for every colour photo the loader accepts (three full
    // components of two bytes a pixel), not for a small file that declares a huge picture.
    static constexpr qint64 maxBufferBytes = Image::maxPixelCount * 3 * 2;

    static JpegStructure of(const QByteArray& data);
};
