/*
 * Builds what the window uses to play media. It turns raw PCM into an in-memory WAV file and plays
 * sounds through one QMediaPlayer that is replaced at each new sound. It keeps the player away
 * from paths that are not regular files or folders. It also runs the video decoder check, with its
 * question and its marker file, and supplies the geometry helpers that place video and camera
 * pictures in their windows. The folder opener and the decoder probe are function objects that
 * tests can replace.
 */
#include "emulator/window/mediaplayback.h"

#include "shared/dialogs.h"
#include "shared/fileio.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMediaPlayer>
#include <QPainter>
#include <QUrl>
#include <QtEndian>

#include <sys/stat.h>

namespace vimbrel {

namespace {

constexpr int sampleRate = 22050;
constexpr int wavHeaderSize = 44;

// Writes little-endian at a byte offset. The array must already be long enough.
void putU32(QByteArray &bytes, int at, quint32 v)
{
    qToLittleEndian<quint32>(v, bytes.data() + at);
}

void putU16(QByteArray &bytes, int at, quint16 v)
{
    qToLittleEndian<quint16>(v, bytes.data() + at);
}

class MediaPlayerSoundOutput : public SoundOutput
{
public:
    explicit MediaPlayerSoundOutput(QObject *parent) : m_parent(parent) {}
    // Resetting here destroys the player before m_stream, which members would otherwise destroy
    // first. This way the player never outlives the buffer it reads.
    ~MediaPlayerSoundOutput() override
    {
        m_player.reset();
    }

    void playWav(const QByteArray &wavFile, bool repeat) override
    {
        // The old player goes in newPlayer before m_stream is replaced below, so no player is left
        // reading a freed buffer.
        newPlayer(repeat);
        m_stream = std::make_unique<QBuffer>();
        m_stream->setData(wavFile);
        m_stream->open(QIODevice::ReadOnly);
        // Empty media content plus a stream makes the player read the WAV bytes from the buffer.
        m_player->setMedia(QMediaContent(), m_stream.get());
        m_player->play();
    }
    void playFile(const QString &path, bool repeat) override
    {
        newPlayer(repeat);
        m_player->setMedia(playerMedia(path));
        m_player->play();
    }
    void stop() override
    {
        if (m_player)
            m_player->stop();
    }
    void setVolume(int volume) override
    {
        m_volume = volume;
        if (m_player)
            m_player->setVolume(volume);
    }

private:
    void newPlayer(bool repeat)
    {
        // A new sound replaces the player (and the stream it played) whole.
        m_player = std::make_unique<QMediaPlayer>(m_parent);
        // The last volume set carries over to each new player; it is 100 until setVolume is
        // called.
        m_player->setVolume(m_volume);
        QMediaPlayer *player = m_player.get();
        // The player is the connection's context, so the connection goes away with the player.
        // repeat is captured by value, which fixes the choice made for this sound.
        QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player, [player, repeat](QMediaPlayer::MediaStatus s) {
            if (s == QMediaPlayer::EndOfMedia && repeat) {
                player->setPosition(0);
                player->play();
            }
        });
    }

    QObject *m_parent;
    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QBuffer> m_stream;
    int m_volume = 100;
};

// Written as the marker file's content. checkLavFilters only tests that the file exists.
const char ignoreNote[] = "这是用来将Emulator初始弹窗忽略的，没有任何影响，当然你也可以删掉它。";

QMessageBox::StandardButton askDecoderWarning(QWidget *window, QMessageBox::StandardButtons buttons)
{
    pelmora::dialogs::Request request;
    request.kind = pelmora::dialogs::Kind::Warning;
    request.title = QStringLiteral("Warning");
    request.text = videoDecoderQuestion();
    request.textFormat = Qt::RichText;  // the question breaks its line with markup
    request.buttons = buttons;
    request.defaultButton = QMessageBox::Yes;
    return pelmora::dialogs::ask(window, request).button;
}

}  // namespace

QByteArray wavFileFromPcm(const QByteArray &pcm)
{
    QByteArray file(wavHeaderSize, '\0');
    file.replace(0, 4, "RIFF");
    // The RIFF size is the file length minus 8. A 1000-byte PCM gives 1036, a 1044-byte file and a
    // data size of 1000.
    putU32(file, 4, quint32(pcm.size() + 36));
    file.replace(8, 8, "WAVEfmt ");
    // The format fields are: chunk size 16, format 1 (PCM), 1 channel, 22050 Hz, 44100 bytes per
    // second (2 per sample), block align 2, and 16 bits.
    putU32(file, 16, 16);
    putU16(file, 20, 1);
    putU16(file, 22, 1);
    putU32(file, 24, sampleRate);
    putU32(file, 28, sampleRate * 2);
    putU16(file, 32, 2);
    putU16(file, 34, 16);
    file.replace(36, 4, "data");
    putU32(file, 40, quint32(pcm.size()));
    return file + pcm;
}

bool playerMayOpen(const QString &path)
{
    if (path.isEmpty())
        return false;
    // stat looks at what stands there without opening it: a FIFO is not waited on.
    struct stat status;
    // A missing path, or any stat failure, refuses the path.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    return S_ISREG(status.st_mode) || S_ISDIR(status.st_mode);
}

QMediaContent playerMedia(const QString &path)
{
    return playerMayOpen(path) ? QMediaContent(QUrl::fromLocalFile(path)) : QMediaContent();
}

std::unique_ptr<SoundOutput> createMediaPlayerSoundOutput(QObject *parent)
{
    return std::make_unique<MediaPlayerSoundOutput>(parent);
}

bool videoDecoderAvailable()
{
    // Any answer but NotSupported, including a maybe, counts as a decoder.
    return QMediaPlayer::hasSupport(QStringLiteral("video/x-h264")) != QMultimedia::NotSupported;
}

QString videoDecoderQuestion()
{
    return QStringLiteral("The video decoder, LAV Filter, is not detected.<br>Install LAV Filter?");
}

QString decoderFolder(const QString &programFolder)
{
    return programFolder + QStringLiteral("/LAV Filters");
}

QString decoderMarkerFile(const QString &programFolder)
{
    return decoderFolder(programFolder) + QStringLiteral("/1.txt");
}

FolderOpener &folderOpener()
{
    // A static object that is returned by reference, so an assignment to it changes every later
    // call.
    static FolderOpener opener = [](const QString &folder) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    };
    return opener;
}

DecoderProbe &decoderProbe()
{
    static DecoderProbe probe = videoDecoderAvailable;
    return probe;
}

int checkLavFilters(QWidget *window, const QString &programFolder)
{
    // A usable decoder answers 1 without any question.
    if (decoderProbe()())
        return 1;
    if (QFile::exists(decoderMarkerFile(programFolder)))
        return 0;
    const QMessageBox::StandardButton answer =
        askDecoderWarning(window, QMessageBox::Yes | QMessageBox::No | QMessageBox::Ignore);
    // No, or a closed dialog, does nothing. Whatever the answer, the result is 0.
    if (answer == QMessageBox::Yes) {
        folderOpener()(decoderFolder(programFolder));
    } else if (answer == QMessageBox::Ignore) {
        // A marker that a failed write leaves out only brings the question back next time.
        QDir().mkpath(decoderFolder(programFolder));
        pelmora::writeFileAtomically(decoderMarkerFile(programFolder), QByteArray(ignoreNote));
    }
    return 0;
}

void askForVideoDecoder(QWidget *window, const QString &programFolder)
{
    if (askDecoderWarning(window, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        folderOpener()(decoderFolder(programFolder));
}

bool videoWindowFits(int x, int y, int width, int height, int screenWidth, int screenHeight)
{
    // Equal edges fit. On an 800-wide screen, x 600 with width 200 fits, but x 700 with width 200
    // reaches 900 and does not.
    return x + width <= screenWidth && y + height <= screenHeight;
}

QRect partOnScreen(const QRect &window, int screenWidth, int screenHeight)
{
    if (window.isEmpty() || screenWidth <= 0 || screenHeight <= 0)
        return QRect();
    return window.intersected(QRect(0, 0, screenWidth, screenHeight));
}

QRect videoPicturePlacement(const QSize &pictureSize, const QSize &windowSize)
{
    const QSize scaled = pictureSize.scaled(windowSize, Qt::KeepAspectRatio);
    // The picture is centred in the spare width and height. A 640x360 picture in 320x240 scales to
    // 320x180 at (0, 30).
    const int x = windowSize.width() > scaled.width() ? (windowSize.width() - scaled.width()) / 2 : 0;
    const int y = windowSize.height() > scaled.height() ? (windowSize.height() - scaled.height()) / 2 : 0;
    return QRect(QPoint(x, y), scaled);
}

QImage filledPicturePart(const QImage &picture, const QSize &size, const QRect &part)
{
    const QRect wanted = part.intersected(QRect(QPoint(0, 0), size));
    if (picture.isNull() || wanted.isEmpty())
        return QImage();
    // At least 1x1, so the scale factors below never become zero.
    const QSize filled = picture.size().scaled(size, Qt::KeepAspectRatioByExpanding).expandedTo(QSize(1, 1));
    // The whole filled picture is made when it is no larger than the picture or the part
    // shown; a window far larger than the screen is not.
    if (filled.width() <= qMax(picture.width(), wanted.width())
        && filled.height() <= qMax(picture.height(), wanted.height()))
        return picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation).copy(wanted);
    // Otherwise the part of the picture that fills the wanted part is drawn into it.
    const qreal scaleX = qreal(filled.width()) / picture.width();
    const qreal scaleY = qreal(filled.height()) / picture.height();
    QImage shown(wanted.size(), QImage::Format_ARGB32_Premultiplied);
    // Starting transparent keeps any area the drawing leaves uncovered clear.
    shown.fill(Qt::transparent);
    QPainter painter(&shown);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(wanted.size())), picture,
                      QRectF(wanted.x() / scaleX, wanted.y() / scaleY, wanted.width() / scaleX,
                             wanted.height() / scaleY));
    return shown;
}

}  // namespace vimbrel
