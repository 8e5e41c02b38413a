/*
 * Turns a FixtureImage into a flash image and holds small helpers for the page tests. Each page
 * becomes a picture descriptor with address 0, its colour in the length slot and its format, and
 * page and picture counts equal the number of pages. Touch lists add a page table and an equally
 * long vice table of default entries; languages add preset blocks and a language table.
 * HookRecorder::install replaces each frame hook with a lambda that appends a call name, with its
 * argument, to calls.
 */
#include "tests/emulator/engine/pagefixtures.h"

#include "emulator/engine/layers.h"
#include "shared/flashimage.h"
#include "tests/emulator/engine/imagebuilder.h"

namespace vimbrel::test {

namespace fl = pelmora::flash;

namespace {

// One page table entry per page, with the page's touch list when it has one, and an empty
// vice table of the same length.
void addPageTables(ImageBuilder &builder, const FixtureImage &fixture)
{
    // Each touch list is appended before the page table, so its address is known when the entry is
    // written.
    QByteArray pages, vices;
    for (int page = 0; page < fixture.pages.size(); ++page) {
        // value() gives an empty array for pages past the vector's end, which keeps the default
        // PageEntry.
        const QByteArray touch = fixture.touchLists.value(page);
        fl::PageEntry entry;
        if (!touch.isEmpty()) {
            entry.touchAddress = builder.append(touch);
            entry.touchLength = quint16(touch.size());
        }
        uchar bytes[fl::kPageEntrySize];
        fl::writePageEntry(bytes, entry);
        pages.append(reinterpret_cast<const char *>(bytes), sizeof bytes);
        uchar vice[fl::kViceEntrySize];
        fl::writeViceEntry(vice, fl::ViceEntry());
        vices.append(reinterpret_cast<const char *>(vice), sizeof vice);
    }
    builder.setWord(fl::PagePartStart, builder.append(pages));
    builder.setWord(fl::VicePartStart, builder.append(vices));
    builder.setWord(fl::VicePageCount, quint32(fixture.pages.size()));
}

}  // namespace

QByteArray buildFixtureImage(const FixtureImage &fixture)
{
    ImageBuilder builder;
    builder.settings.colourFormat = fixture.colourFormat;
    builder.settings.startPage = quint16(fixture.startPage);
    builder.settings.modelIndex = fixture.modelIndex;
    builder.settings.autoDimming = fixture.autoDimming;
    builder.settings.dimmingHoldSeconds = quint16(fixture.dimmingHoldSeconds);
    builder.settings.backlightSleep = quint8(fixture.backlightSleep);
    builder.settings.volume = fixture.volume;
    // At least one language even when the fixture lists none.
    builder.settings.languageCount = qMax(1, int(fixture.languages.size()));
    QByteArray table;
    for (const FixturePage &page : fixture.pages)
        table += descriptorBytes(0, page.width, page.height, page.colour, page.format);
    builder.setWord(fl::PicturePartStart, builder.append(table));
    builder.setWord(fl::PageCount, quint32(fixture.pages.size()));
    // One picture per page, so both counts equal the number of pages.
    builder.setWord(fl::PictureCount, quint32(fixture.pages.size()));
    if (!fixture.touchLists.isEmpty())
        addPageTables(builder, fixture);
    if (!fixture.languages.isEmpty()) {
        QVector<QPair<quint32, quint32>> entries;
        for (const QVector<FixturePreset> &presets : fixture.languages) {
            QByteArray block;
            for (const FixturePreset &preset : presets) {
                // A preset record is a u16 address, a u16 byte count (both little-endian), then
                // the bytes: address 0x0102 with 3 bytes starts 02 01 03 00.
                block.append(char(preset.address & 0xFF)).append(char(preset.address >> 8));
                block.append(char(preset.bytes.size() & 0xFF)).append(char(preset.bytes.size() >> 8));
                block.append(preset.bytes);
            }
            // A language with no presets gets address 0 and size 0 and adds nothing to the data.
            entries.append({block.isEmpty() ? 0 : builder.append(block), quint32(block.size())});
        }
        // Eight bytes per language, u32 address then u32 size; LanguagePartSize holds the number
        // of languages, not bytes.
        QByteArray languageTable(8 * entries.size(), '\0');
        for (int i = 0; i < entries.size(); ++i) {
            fl::putU32(reinterpret_cast<uchar *>(languageTable.data()) + 8 * i, entries[i].first);
            fl::putU32(reinterpret_cast<uchar *>(languageTable.data()) + 8 * i + 4, entries[i].second);
        }
        builder.setWord(fl::LanguagePartStart, builder.append(languageTable));
        builder.setWord(fl::LanguagePartSize, quint32(entries.size()));
    }
    return builder.build();
}

QRgb pixelAt(const QImage &image, int x, int y)
{
    // Alpha is forced to 255 after unpremultiplying, so a fully transparent pixel reads as opaque
    // black.
    return qUnpremultiply(image.pixel(x, y)) | 0xFF000000u;
}

QRgb rgbOf565(quint16 colour)
{
    return rgb565ToArgb(colour);
}

void HookRecorder::install()
{
    FrameHooks &h = frameHooks;
    // Makes hooks that log "name(page)", e.g. "loadDisplay(2)".
    const auto logPage = [this](const char *name) {
        return [this, name](quint16 page) { calls << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(page); };
    };
    const auto log = [this](const char *name) { return [this, name] { calls << QLatin1String(name); }; };
    // The lambdas capture this, so the recorder must outlive the installed hooks.
    h.resetPageRuntime = [this](PageChange change) {
        calls << QStringLiteral("reset(%1)").arg(int(change));
    };
    h.uitimerCarryOver = log("carryOver");
    h.loadTouchElements = logPage("loadTouch");
    h.loadDisplayElements = logPage("loadDisplay");
    h.renderDisplayElements = logPage("renderDisplay");
    h.renderTouchElements = logPage("renderTouch");
    h.wavPlay = logPage("wavPlay");
    h.refreshPage = logPage("refresh");
    h.cameraPoll = log("cameraPoll");
    h.animatedTicks = log("ticks");
    h.firstTouchLoops = log("touch1");
    h.pageSwipeTouch = log("swipe");
    h.slidePageDrag = log("slide");
    h.slidemenuProStep = log("slidemenuPro");
    h.secondTouchLoops = log("touch2");
    h.encoderPoll = log("encoder");
    h.deviceTicks = [this](int ticks) { calls << QStringLiteral("deviceTicks(%1)").arg(ticks); };
    // Not logged: it hands the hook the recorder's activeInputs, which tests set directly.
    h.activeKeyboardInputs = [this] { return activeInputs; };
    h.drawCursor = [this](quint8 erased) { calls << QStringLiteral("cursor(%1)").arg(erased); };
}

FixtureImage threePagesAndAPopup()
{
    FixtureImage fixture;
    // The first three pages take the 64 x 48 defaults, the builder's screen size; the last is 16 x
    // 8.
    fixture.pages = {{kRed}, {kGreen}, {kBlue}, {kWhite, 16, 8}};
    return fixture;
}

}  // namespace vimbrel::test
