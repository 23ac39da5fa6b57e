#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <vector>

namespace report {

// Every position and size of a report is in twips: 1440 to the inch, 20 to the point,
// 15 to a screen pixel.
constexpr double kTwipsPerPoint = 20.0;
constexpr double kTwipsPerPixel = 15.0;
constexpr double kTwipsPerInch = 1440.0;

// Reports print on A4 portrait.
constexpr double kPaperWidth = 11906.0;
constexpr double kPaperHeight = 16838.0;

// Where a report gives no top or bottom margin.
constexpr double kDefaultVerticalMargin = 1440.0;

enum class SectionKind {
    ReportHeader,
    PageHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    PageFooter,
    ReportFooter
};

enum class ControlKind { Label, TextBox, Function, Line, Shape, Image };

enum class Aggregate { Sum, Count };

struct FontSpec
{
    QString family;
    double size = 8.25; // points
    bool bold = false;
    bool italic = false;
};

// One control of a section. Windows change a text box's field or a label's caption at
// run time through the two setters, which refuse a property the control does not have.
struct Control
{
    ControlKind kind = ControlKind::Label;
    QString name;
    QRectF rect; // inside its section
    QString caption; // label
    QString dataMember; // "Dati" for a field of the chapter, empty for the row itself
    QString dataField; // text box, function
    Aggregate aggregate = Aggregate::Sum; // function
    QString format; // in the Italian notation the layouts are written in
    QString picture; // image: a file or resource path
    FontSpec font;
    Qt::Alignment alignment = Qt::AlignLeft;
    QColor color = Qt::black;
    // A text box grows downwards with its text, once it takes more lines than its drawn
    // height holds (one at least, as for a box that does not grow); a shape stretches with
    // the growing boxes it frames, so they stay inside it; a vertical rule stretches with its
    // section, its foot as far above the section's foot as drawn, so the rules of a table
    // reach the foot of a grown row.
    bool canGrow = false;
    // A shape whose bottom stays level with the shapes of its row (the same top and bottom
    // in the design) however far they stretch, so a row of boxes ends on one line.
    bool level = false;
    bool border = false;

    void setCaption(const QString &text);
    void setDataField(const QString &field);
};

struct Section
{
    QString name;
    SectionKind kind = SectionKind::Detail;
    double height = 0;
    std::vector<Control> controls;

    // By name, case ignored; an unknown name raises 3265.
    Control &control(const QString &name);
    const Control &control(const QString &name) const;
};

// A report's design: its sections in print order with their controls, read from a
// layout text written so that it reads line by line against the report's control table:
//
//   # machine models by department             (a comment)
//   report   DataReport8
//   caption  "LISTA MACCHINE"                   (the preview's caption; the name if absent)
//   width    9200                               (printable width)
//   margins  left 1100 right 1100 top 1440 bottom 1440
//   font     Verdana 8.25                       (the report's font)
//
//   section  group-header  Section6  1344       (kind, name, height)
//   label    Label1    "REPARTO:"       10, 0, 2034, 390     bold align right
//   textbox  TextBox1  Reparto          2268, 0, 3276, 255   bold italic
//   line     Line1                      0, 367, 9150, 0
//   section  detail  Section1  306
//   textbox  TextBox2  Dati.Macchina    0, 0, 2841, 300      grow
//   ...
//   function Function1 sum ConteggioDiMacchina  3969, 0, 3402, 567  font Verdana 9.75 bold
//
// Section kinds, in print order: report-header, page-header, group-header, detail,
// group-footer, page-footer, report-footer; only the detail is required, and group
// header and footer go together. Controls: label "caption", textbox field, function
// sum|count field, line, shape (a rectangle), image "path"; then Left, Top, Width, Height
// in twips (blanks or commas between them); then any of: font [family] size, size n,
// bold, italic, align left|center|right, color r g b, border, grow (text boxes, shapes
// and vertical lines: a shape stretches with the growing boxes inside it, a line with its
// section), level (shapes: the shape stretches as far as the lowest shape of its row), format
// "pattern" (text boxes and functions, Italian notation: "#.##0,0", '"€" #.##0,00').
// A field "Dati.x" is read from the chapter of the parent row (detail of a grouped
// report, and totals); a plain field from the row itself. Texts stand between double
// or single quotes. Group and detail sections hold the text boxes, the group and report
// footers the functions.
class Layout
{
public:
    // Raises 380 naming the line when the text is not a valid layout.
    static Layout parse(const QString &text, const QString &origin = QString());
    // From a file or a resource (":/reports/datareport8.layout").
    static Layout load(const QString &path);

    QString name;
    QString caption;
    double width = 0; // printable width
    double leftMargin = 0;
    double rightMargin = 0;
    double topMargin = kDefaultVerticalMargin;
    double bottomMargin = kDefaultVerticalMargin;
    FontSpec font;
    std::vector<Section> sections; // in print order

    // A report with group sections runs over the parent rows and their chapter "Dati".
    bool grouped() const;
    const Section *section(SectionKind kind) const;

    // By name, case ignored; an unknown name raises 3265.
    Section &section(const QString &name);
    const Section &section(const QString &name) const;

    struct BoundField
    {
        QString section;
        QString control;
        QString member; // "Dati" or empty
        QString field;
    };
    // Every field a text box or function reads, for checking a layout against its source.
    QList<BoundField> boundFields() const;
};

// A format written the Italian way ("#.##0,0", "\"€\" #.##0,00") in the notation the
// data layer's Format understands ("#,##0.0", "\"€\" #,##0.00").
QString formatPattern(const QString &italian);

} // namespace report
