#include "platform/media/JpegScanLimit.h"

namespace {
// libjpeg calls this between units of work, a row of blocks at a time, so a decoding stops within one
// scan of the limit.
void stopPastLimit(j_common_ptr common) {
    auto* info = reinterpret_cast<j_decompress_ptr>(common);
    if (info->input_scan_number > JpegScanLimit::maxScans)
        (*common->err->error_exit)(common);
}
} // namespace

void JpegScanLimit::watch(jpeg_decompress_struct& info, jpeg_progress_mgr& monitor) {
    monitor = {};
    monitor.progress_monitor = stopPastLimit;
    info.progress = &monitor;
}
