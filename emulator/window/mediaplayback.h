#pragma once
// Sounds, videos and camera pictures that the engine asks the window to play. Sounds go
// through one small seam, SoundOutput, so that tests capture what would be played and
// machines without a sound device run. The video decoder check asks the media back-end
// whether it can decode H.264.

#include <QByteArray>
#include <QImage>
#include <QMediaContent>
#include <QSize>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace vimbrel {

// The in-memory WAV file of 16-bit mono PCM at 22050 Hz: a 44-byte header, then the samples.
QByteArray wavFileFromPcm(const QByteArray &pcm);

class SoundOutput
{
public:
    virtual ~SoundOutput() = default;
    // Plays a whole WAV file (or, with a path, a music file), replacing what plays;
    // with repeat it starts again at its end.
    virtual void playWav(const QByteArray &wavFile, bool repeat) = 0;
    virtual void playFile(const QString &path, bool repeat) = 0;
    virtual void stop() = 0;
    virtual void setVolume(int volume) = 0;
};

// Whether a path may be handed to the media player: a regular file or a folder (links
// followed). The player opens what it is handed on the thread that hands it over, and a
// FIFO, a device or a socket there could hold that thread for good.
bool playerMayOpen(const QString &path);
// The media the player is handed for a path: the file or folder when playerMayOpen, no
// media otherwise (nothing plays, as for a missing file).
QMediaContent playerMedia(const QString &path);

// The sound output through the platform's media player.
std::unique_ptr<SoundOutput> createMediaPlayerSoundOutput(QObject *parent);

// True when the media back-end offers an H.264 decoder.
bool videoDecoderAvailable();

// The question about the missing decoder package, as markup (it breaks its line).
QString videoDecoderQuestion();
// The folder beside the program where the decoder package is offered, and the marker
// file that silences the question at start.
QString decoderFolder(const QString &programFolder);
QString decoderMarkerFile(const QString &programFolder);

// Opens a folder with the desktop's handler; tests replace it.
using FolderOpener = std::function<void(const QString &folder)>;
FolderOpener &folderOpener();

// Whether a video decoder is usable: videoDecoderAvailable; tests replace it.
using DecoderProbe = std::function<bool()>;
DecoderProbe &decoderProbe();

// The start-up check: 1 when the decoder probe finds a decoder; otherwise asks (Yes opens
// the package folder, Ignore writes the marker file so the start-up question is not asked
// again, No does nothing) unless the marker file exists, and answers 0.
int checkLavFilters(QWidget *window, const QString &programFolder);
// The question at a video request while no decoder is usable (Yes opens the folder).
void askForVideoDecoder(QWidget *window, const QString &programFolder);

// A video window inside the recorded screen.
bool videoWindowFits(int x, int y, int width, int height, int screenWidth, int screenHeight);
// The part of a video or camera window (in screen pixels) that lies on the recorded screen
// of screenWidth x screenHeight; empty when none does or the window itself is empty.
QRect partOnScreen(const QRect &window, int screenWidth, int screenHeight);
// Where a video picture of pictureSize goes in a window of windowSize: scaled to fit,
// keeping its aspect ratio, centred.
QRect videoPicturePlacement(const QSize &pictureSize, const QSize &windowSize);
// The part `part` (within 0, 0 and size) of the camera picture as it fills a window of
// `size`: scaled keeping its aspect ratio by expanding (smooth), what overflows at the right
// and bottom cut off. Only that part is made, so what it costs follows the part and the
// picture, never the window. Null for a null picture or an empty part.
QImage filledPicturePart(const QImage &picture, const QSize &size, const QRect &part);

}  // namespace vimbrel
