#pragma once
// Where project storage writes its diagnostic lines: the main window's log pane, or a
// plain list in tests and tools. Each append is one paragraph.

#include <QColor>
#include <QString>
#include <QStringList>

namespace kestrune {

class StorageLog
{
public:
    virtual ~StorageLog() = default;
    virtual void append(const QString &text) = 0;
    // The colour of the following appends (the version check writes its refusal in red).
    virtual void setTextColor(const QColor &) {}
};

// Collects the lines; the colour of each line is kept beside it.
class StringListLog : public StorageLog
{
public:
    void append(const QString &text) override
    {
        lines.append(text);
        colors.append(current);
    }
    void setTextColor(const QColor &color) override { current = color; }

    QStringList lines;
    QList<QColor> colors;

private:
    QColor current = Qt::black;
};

// Drops every line (for callers that have no log).
class NullLog : public StorageLog
{
public:
    void append(const QString &) override {}
};

}  // namespace kestrune
