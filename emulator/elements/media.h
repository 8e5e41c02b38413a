#pragma once
// The elements that hand work to the window: the qrcode (display type 7, drawn here with
// qrcodegen), the camera (type 32, switched by its control variable) and the sound
// request (wav element type 10 and the system variable 0x700A). Requests are left for
// the frame loop: the sound as one whole SoundRequest in soundRequests(), the camera as
// the frame loop's start and close flags.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace vimbrel {
struct ElementRecord;
}

namespace vimbrel::elements {

// The bytes a qrcode encodes: from its text's first byte up to the first zero byte, at
// most the text window of 2 x byteLength bytes and never past the variable memory.
QByteArray qrcodeText(quint32 byteAddress, quint16 byteLength);
QImage qrcode_render(const QByteArray &text, int width, int height);
// The most units of 50 pixels a qrcode's side takes, as the designer's size row allows.
constexpr int kQrcodeMaxSize = 50;
// The side of a qrcode whose size byte is `size`: size x 50, the size bounded to
// kQrcodeMaxSize and the side to the screen's shorter side (a symbol never exceeds the
// screen, whatever the image or a host-written parameter block says).
int qrcodeSide(int size);
void qrcode_show(quint8 mode, const QByteArray &record);

// Opens the camera when the page's camera variable turns non-zero, closes it when it
// turns 0 (requests to the frame loop).
void camera_poll();

// The system variable of the sound or music playing (0 when stopped).
constexpr quint16 kSoundVariable = 0x700A;

// The page-level elements as the display list loads them (each from its record's own
// payload). camera_load: the page's camera window and control variable, its state closed;
// after a page that had a camera it first hands the last camera value (0 or 1) on to the
// new control variable. video_load: the video window, mode and file, the video control
// variables written. wav_load: the sound word into 0x700A and played.
void camera_load(const ElementRecord &element);
void video_load(const ElementRecord &element);
void wav_load(const ElementRecord &element);

// Plays sound v & 0x7FFF of the image (repeat in bit 15), 0 stops; on the video model a
// music file of the Music folder of imageFolder (ending in "/"; empty: the loaded
// image's folder) instead. The frame loop is told through its wav request flag.
void wav_play(quint16 v, const QString &imageFolder = QString());

}  // namespace vimbrel::elements
