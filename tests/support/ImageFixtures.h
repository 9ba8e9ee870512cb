#pragma once

#include <QByteArray>
#include <QImage>
#include <string>

// Small encoded pictures made by the tests, well-formed or damaged on purpose.

// The image encoded in `format` ("png", "jpeg", ...), at `quality` where the format has one.
QByteArray encoded(const QImage& image, const char* format, int quality = -1, bool progressive = false);
// One PNG chunk: its length (the data's, unless `declaredLength` says otherwise), type, data and CRC.
QByteArray pngChunk(const QByteArray& type, const QByteArray& data, qint64 declaredLength = -1);
// A small PNG of `width` x `height` grey pixels with `extraChunks` after its header.
QByteArray smallPng(int width, int height, const QByteArray& extraChunks = {});
// The JPEG with `count` more scans before its end, each empty: a refinement of the first component's
// average that carries no data (libjpeg warns and goes on, walking the whole picture once per scan).
QByteArray withEmptyScans(const QByteArray& jpeg, int count);
// The JPEG with its frame header declaring `size` instead of its own: the data stays as small as it was.
QByteArray withDeclaredSize(const QByteArray& jpeg, QSize size);
// Which quarters of the picture are red and which white, as four letters (R, W, or ? for neither): top
// left, top right, bottom left, bottom right.
std::string redQuarters(const QImage& image);
