#pragma once
// Pictures of the project's Icon folder drawn as characters (pngNumber, RTC and uitimer
// previews): the sorted listing of the folder, the position of a widget's first icon in
// it, and the pictures counted from there by offset. Every call lists and reads anew.

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>

class QPainter;

namespace kestrune {

// The "firstIcon" or "lastIcon" field of a line of a kind that draws a run of numbered
// pictures (the fields its preview needs before it can draw); empty for other fields.
template <typename Record, void (*FromCfgLine)(Record &, const QString &)>
QString iconRunField(const QString &line, const char *field)
{
    Record r;
    FromCfgLine(r, line);
    if (qstrcmp(field, "firstIcon") == 0)
        return r.firstIcon;
    if (qstrcmp(field, "lastIcon") == 0)
        return r.lastIcon;
    return QString();
}

// projectIconPicture of projectDir, but an empty image without reading when no such file
// exists.
QImage RTC_loadIconIfExists(const QString &name);
QImage uitimer_loadIconIfExists(const QString &name);

// A transparent 32-bit premultiplied image; a null image for a side of 0 or less.
QImage transparentImage(int width, int height);

class IconSet {
public:
    // Lists the Icon folder (sorted by name) and finds the first icon in it.
    explicit IconSet(const QString &firstIcon);

    bool found() const { return m_base >= 0; }
    // Whether the offset from the first icon lies inside the listing.
    bool has(int offset) const;
    // The name at an offset; empty outside the listing.
    QString name(int offset) const;
    // The icon id of the name at an offset; -1 outside the listing or without an id.
    int idAt(int offset) const;
    // The picture at an offset; an empty image outside the listing or when unreadable.
    QImage picture(int offset) const;
    // Draws the pictures of the offsets side by side from x (top edge 0), each advancing by
    // its own width; offsets outside the listing draw nothing. Returns the x after them.
    int draw(QPainter &painter, const QVector<int> &offsets, int x) const;

private:
    QStringList m_files;
    int m_base = -1;
};

}  // namespace kestrune
