#pragma once
// The entry points of the fuzz targets: each takes one input as libFuzzer hands it over
// and puts it through one reader of outside input. The fuzz programs under fuzz/ and the
// corpus replay test (tests/fuzz) both call these, so an input that once crashed a reader
// is replayed by every normal test run.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelmora::fuzz {

using Entry = int (*)(const std::uint8_t *data, std::size_t size);

struct Target {
    const char *name;  // also the corpus folder fuzz/corpus/<name>
    Entry entry;
};

// Every target, in the order of fuzz/CMakeLists.txt.
const std::vector<Target> &targets();
// The entry of the named target; nullptr for an unknown name.
Entry entryOf(const QString &name);

// Makes the process ready for the entries: a QGuiApplication on the offscreen platform
// when there is no application yet, and a dialog handler that answers every message box
// with "no button" so no reader blocks.
void prepare();

int pageFile(const std::uint8_t *data, std::size_t size);
int packedPageFile(const std::uint8_t *data, std::size_t size);
int pageLines(const std::uint8_t *data, std::size_t size);
int projectSettings(const std::uint8_t *data, std::size_t size);
int modbusCommandList(const std::uint8_t *data, std::size_t size);
int csvReaders(const std::uint8_t *data, std::size_t size);
int fontFile(const std::uint8_t *data, std::size_t size);
int fontRender(const std::uint8_t *data, std::size_t size);
int bmpLoader(const std::uint8_t *data, std::size_t size);
int bmpPreview(const std::uint8_t *data, std::size_t size);
int pictureReaders(const std::uint8_t *data, std::size_t size);
// The pixels a picture file announces, by the format its content is in (as the readers
// tell it: shared/picturefile.h pictureFormatOf, GIF included; whatever the file's name
// says): for a GIF the area its frames cover (kestrune::gifCoveredArea; Qt's GIF reader
// decodes whole frames even to tell a size), for a PNG the size in its header, for JPEG
// and BMP the size Qt's reader of that format tells; 0 for content in no format the
// readers take. pictureReaders leaves out pictures over 4 million.
double announcedPixels(const QByteArray &file);
int zipPicture(const std::uint8_t *data, std::size_t size);
int wavReader(const std::uint8_t *data, std::size_t size);
int receivedFrames(const std::uint8_t *data, std::size_t size);
int commandListFile(const std::uint8_t *data, std::size_t size);
int engineImage(const std::uint8_t *data, std::size_t size);
int emulatorRun(const std::uint8_t *data, std::size_t size);
int kindLines(const std::uint8_t *data, std::size_t size);
int projectOpen(const std::uint8_t *data, std::size_t size);
int variableLists(const std::uint8_t *data, std::size_t size);

}  // namespace pelmora::fuzz
