#pragma once

#include <cstdio> // jpeglib.h uses FILE without including its header
#include <jpeglib.h>

// How many scans a JPEG may have before we stop decoding it. A photo has a few (libjpeg writes ten for a
// progressive colour photo); every scan makes the decoder walk the whole picture once, so a small file of
// thousands of empty scans would keep it busy for minutes.
namespace JpegScanLimit {
constexpr int maxScans = 100;

// Has libjpeg give up (through the error exit of `info`) as soon as it reaches a scan past maxScans.
// `monitor` must outlive the decoding.
void watch(jpeg_decompress_struct& info, jpeg_progress_mgr& monitor);
} // namespace JpegScanLimit
