// Compiles a page of 512 labels and 512 numbers into element records (with their initial
// values and parameter blocks) and prints the microseconds per widget (mean and median
// over the runs). Usage: bench_page_compile [runs]
#include "designer/kinds/label/label.h"
#include "designer/kinds/number/number.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <vector>

using namespace kestrune;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A missing argument gives 20 runs; a zero, negative or non-numeric argument turns into at
    // most 0 through toInt and is raised to 1 by qMax.
    const int runs = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20;
    // The configuration lines are built once, before any timing, so the timed loop measures only
    // compiling.
    QStringList labels, numbers;
    for (int i = 0; i < 512; ++i) {
        LabelRecord l;
        l.slot = quint16(i);
        l.objectName = l.name = QStringLiteral("label_%1").arg(i);
        // Labels step 20 addresses from 0x100, so label 511 writes at 0x100 + 10220 = 0x28EC,
        // below the numbers' range, which starts at 0x2C00.
        l.writeAddr = quint16(0x100 + 20 * i);
        l.x = qint16(i % 700);
        l.y = qint16((i * 7) % 400);
        l.w = 100;
        l.h = 30;
        l.defaultText = QStringLiteral("Text %1").arg(i);
        l.parameterAddr = quint16(0x3000 + 13 * i);
        QString line;
        label_toCfgLine(line, l);
        labels << line;
        NumberRecord n;
        n.slot = quint16(i);
        n.objectName = n.name = QStringLiteral("number_%1").arg(i);
        n.writeAddr = quint16(0x2C00 + 4 * i);
        n.x = qint16(i % 700);
        n.y = qint16((i * 3) % 400);
        n.w = 80;
        n.h = 24;
        n.decimalDigit = 2;
        n.defaultNumber = QStringLiteral("-12.5");
        n.unitSymbol = QStringLiteral("kg");
        n.unitSymbol_length = 2;
        number_toCfgLine(line, n);
        numbers << line;
    }
    std::vector<double> perWidget;
    QByteArray list;
    for (int run = 0; run < runs; ++run) {
        // A new area and context are made for each run, so no run compiles into state left by the
        // one before.
        pelmora::elements::ParameterArea area;
        CompileContext c;
        c.area = &area;
        c.pagePictureWidth = 800;
        c.pagePictureHeight = 480;
        // fontCount says how many entries of fonts are filled; here only entry 0 is.
        c.fontCount = 1;
        c.fonts[0] = {16, 32, 0};
        list.clear();
        // Both compile calls write into this one buffer and return how many bytes they wrote, and
        // that count is what append copies into list.
        uchar out[numberMaxElementSize];
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 512; ++i) {
            list.append(reinterpret_cast<const char *>(out), label_compilePage(out, labels.at(i), c));
            list.append(reinterpret_cast<const char *>(out), number_compilePage(out, numbers.at(i), c));
        }
        // One run compiles 1024 widgets (512 labels and 512 numbers), so nanoseconds / 1000 / 1024
        // is microseconds per widget; 2,048,000 ns gives 2 us.
        perWidget.push_back(double(timer.nsecsElapsed()) / 1000.0 / 1024.0);
    }
    // The times are sorted so that index size / 2 is the median; with 20 runs that is index 10,
    // the upper of the two middle values.
    std::sort(perWidget.begin(), perWidget.end());
    double mean = 0;
    for (double v : perWidget)
        mean += v;
    mean /= double(perWidget.size());
    // list is cleared at the start of each run, so the byte count printed is that of the last run.
    QTextStream(stdout) << "page_compile: 1024 widgets, " << list.size() << " bytes of elements, " << runs
                        << " runs: mean " << mean << " us per widget, median " << perWidget[perWidget.size() / 2]
                        << " us per widget (goal < 2 us per widget)\n";
    return 0;
}
