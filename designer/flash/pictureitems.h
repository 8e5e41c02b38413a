#pragma once
// Converting one picture of the picture or icon part in an encoder of its own: the
// descriptor fields, the bytes, and the code actually stored.

#include "designer/common/pictureconvert.h"
#include "shared/resourceparts.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <future>

namespace kestrune {

struct ConvertedPicture {
    pelmora::parts::PictureEntry entry;   // width, height and format; address/length by the part
    QByteArray bytes;                     // empty when the picture could not be read
    QString error;                        // why it could not be read or drawn
    bool undrawable = false;              // a code the emulator cannot draw (24-bit projects)
};

// The code of the bytes a "_zip" request produced: a ZipPicture keeps 3, 4 or 5; plain
// pixels that did not compress are recorded as their plain form 0, 1 or 2.
int storedPictureCode(int recordedCode, bool zipped);

// True when the emulator draws data of this code in a project of this colour format.
// In 24-bit projects the codes 3 and 4 exist only as plain RGB888 (stored as 0 and 1),
// and ZoomIN (9) is never drawn.
bool drawableCode(int code, bool colour24Bit);

// One conversion (pictureToBin, or iconToBin when turn is false) with the code request.
ConvertedPicture convertPictureItem(const PictureCodecSettings &settings, const QString &path, int request,
                                    bool turn);

struct PictureJob {
    QString path;
    int request = 0;        // a PictureFormat code, or 10 and above: by the picture
    bool turn = true;
    bool requestByAlpha = false;  // page pictures: 1 with alpha, else request
};

// Converts the jobs, on several threads when threads is not 1 (0: the machine's
// cores); the results are in job order and do not depend on the thread count.
QVector<ConvertedPicture> convertPictureJobs(const PictureCodecSettings &settings, const QVector<PictureJob> &jobs,
                                             int threads = 0);

// Conversions started ahead of the part that places them, running on other threads while
// the build goes on. The part takes the results when it asks for the same jobs with the
// same settings; otherwise it converts on its own.
class PictureConversions
{
public:
    PictureConversions(const PictureCodecSettings &settings, const QVector<PictureJob> &jobs, int threads = 0);
    ~PictureConversions();  // waits for conversions still running
    PictureConversions(const PictureConversions &) = delete;
    PictureConversions &operator=(const PictureConversions &) = delete;

    // Waits for the results and hands them over, in job order; false, and nothing taken,
    // when the jobs or the settings differ from the ones started or the results are gone.
    bool take(const PictureCodecSettings &settings, const QVector<PictureJob> &jobs, QVector<ConvertedPicture> *results);

private:
    PictureCodecSettings m_settings;
    QVector<PictureJob> m_jobs;
    std::future<QVector<ConvertedPicture>> m_results;
};

}  // namespace kestrune
