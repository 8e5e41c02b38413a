#pragma once
// One page of the open project painted into a single image: its background with the
// preview of each of its widgets on top, at the canvas zoom. The adjustment dialog shows
// it behind keyboards and pop-up boxes. Plain picture work on the project as stored: the
// canvas, the selection and the kinds' work records are left as they are.

#include <QImage>

namespace kestrune {

class ProjectSession;
class StorageLog;

// The page of pageInfoList row `row`, scaled to trunc(width x zoom) by trunc(height x zoom).
// A row outside the page list gives a 10 x 10 opaque black image. The widgets come from the
// file the row's snapshot counter names (packed or plain); a missing or unreadable file
// gives the background alone. A background picture that cannot be read logs "Open fail:"
// + path and gives opaque black of the design size. Widgets selected on the open page are
// framed only on the preview of the open page.
QImage renderPagePreview(const ProjectSession &session, int row, float zoom, StorageLog &log);

}  // namespace kestrune
