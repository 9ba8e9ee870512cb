#pragma once

#include <QByteArray>
#include <QImage>

// Small encoded pictures made by the tests, well-formed or damaged on purpose.

// The image encoded in `format` ("png", "jpeg", ...), at `quality` where the format has one.
QByteArray encoded(const QImage& image, const char* format, int quality = -1, bool progressive = false);
// One PNG chunk: its length (the data's, unless `declaredLength` says otherwise), type, data and CRC.
QByteArray pngChunk(const QByteArray& type, const QByteArray& data, qint64 declaredLength = -1);
// A small PNG of `width` x `height` grey pixels with `extraChunks` after its header.
QByteArray smallPng(int width, int height, const QByteArray& extraChunks = {});
