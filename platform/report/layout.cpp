/*
 * Turns a report layout text into a Layout and serves lookups on the result. Each line is split
 * into tokens, and a Reader reads them in order with typed reads that throw SyntaxError. The first
 * word of a line decides whether it is a report setting, the start of a section, or a control of
 * the last section opened. After the last line, check enforces the rules that span the whole
 * layout, and any SyntaxError leaves as an ado::Error naming the source and line. Margins that
 * were left out are then derived from the paper width.
 */
#include "layout.h"

#include <ado/error.h>

#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <optional>

namespace report {

namespace {

// The prefix a field must carry, case ignored, to be read from the chapter; the member is stored
// with this casing, so "dati.Macchina" becomes member "Dati".
const QString kChapter = QStringLiteral("Dati");

// Raised by the by-name lookups of sections and controls, with the unknown name in the message.
ado::Error notFound(const QString &name)
{
    return ado::Error(
        3265, QStringLiteral("Impossibile trovare l'elemento '%1' nell'insieme.").arg(name));
}

// Raised by the Control setters when the control's kind has no such property.
ado::Error notSupported()
{
    return ado::Error(438, QStringLiteral("Proprietà o metodo non supportati dall'oggetto."));
}

// Records whether a token stood between quotes, so quoted() can refuse a bare word and peekNumber
// never takes a quoted "12" for a number.
struct Token
{
    QString text;
    bool quoted = false;
};

// Internal only: parse catches it and adds the source name and line number before raising an
// ado::Error.
struct SyntaxError
{
    QString message;
};

// Words are separated by blanks or commas, so positions read as the tables write them
// ("1134, 0, 5102, 567"). Either quote opens a text, which runs to the same quote, so a
// format holding double quotes is written between single ones.
std::vector<Token> tokenize(const QString &line)
{
    std::vector<Token> tokens;
    int i = 0;
    const int n = line.size();
    while (i < n) {
        const QChar c = line.at(i);
        if (c.isSpace() || c == QLatin1Char(',')) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // The text ends at the next occurrence of the same quote, with no escaping, so a text
            // cannot hold its own quote character; '"€" #.##0,00' gives the one token "€"
            // #.##0,00, and "" gives an empty quoted token.
            const int end = line.indexOf(c, i + 1);
            if (end < 0)
                throw SyntaxError {QStringLiteral("testo tra virgolette non chiuso")};
            tokens.push_back({line.mid(i + 1, end - i - 1), true});
            i = end + 1;
            continue;
        }
        // A bare word runs to the next blank or comma, so a quote inside it stays part of the
        // word, and "8,25" reads as the two numbers 8 and 25.
        int end = i;
        while (end < n && !line.at(end).isSpace() && line.at(end) != QLatin1Char(','))
            ++end;
        tokens.push_back({line.mid(i, end - i), false});
        i = end;
    }
    return tokens;
}

// Walks the tokens of one line forward once; each read takes one token or throws, naming what was
// expected.
class Reader
{
public:
    explicit Reader(std::vector<Token> tokens)
        : m_tokens(std::move(tokens))
    { }

    bool atEnd() const { return m_pos >= m_tokens.size(); }

    QString word(const char *what)
    {
        if (atEnd())
            throw SyntaxError {QStringLiteral("manca %1").arg(QLatin1String(what))};
        return m_tokens[m_pos++].text;
    }

    QString quoted(const char *what)
    {
        // On failure nothing is consumed, though the throw ends the line anyway.
        if (atEnd() || !m_tokens[m_pos].quoted)
            throw SyntaxError {QStringLiteral("manca %1 tra virgolette").arg(QLatin1String(what))};
        return m_tokens[m_pos++].text;
    }

    double number(const char *what)
    {
        const QString text = word(what);
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok)
            throw SyntaxError {QStringLiteral("%1 deve essere un numero, non '%2'")
                                   .arg(QLatin1String(what), text)};
        return value;
    }

    // Looks ahead without consuming, so readFont can tell an optional family name from the size
    // that follows it.
    bool peekNumber() const
    {
        if (atEnd() || m_tokens[m_pos].quoted)
            return false;
        bool ok = false;
        m_tokens[m_pos].text.toDouble(&ok);
        return ok;
    }

    // Four numbers in the order Left, Top, Width, Height: "10, 0, 2034, 390" gives QRectF(10, 0,
    // 2034, 390).
    QRectF rect()
    {
        const double left = number("Left");
        const double top = number("Top");
        const double width = number("Width");
        const double height = number("Height");
        return QRectF(left, top, width, height);
    }

    void expectEnd()
    {
        if (!atEnd())
            throw SyntaxError {QStringLiteral("parola inattesa '%1'").arg(m_tokens[m_pos].text)};
    }

private:
    std::vector<Token> m_tokens;
    size_t m_pos = 0;
};

// Case is ignored; an unknown word gives nullopt so the caller can report the word itself.
std::optional<SectionKind> sectionKind(const QString &word)
{
    static const QHash<QString, SectionKind> kinds = {
        {QStringLiteral("report-header"), SectionKind::ReportHeader},
        {QStringLiteral("page-header"), SectionKind::PageHeader},
        {QStringLiteral("group-header"), SectionKind::GroupHeader},
        {QStringLiteral("detail"), SectionKind::Detail},
        {QStringLiteral("group-footer"), SectionKind::GroupFooter},
        {QStringLiteral("page-footer"), SectionKind::PageFooter},
        {QStringLiteral("report-footer"), SectionKind::ReportFooter},
    };
    const auto it = kinds.constFind(word.toLower());
    if (it == kinds.constEnd())
        return std::nullopt;
    return *it;
}

// The family is optional: "font Verdana 9.75" sets both, while "font 9.75" keeps the inherited
// family. A family that reads as a number would be taken for the size.
void readFont(Reader &in, FontSpec &font)
{
    if (!in.peekNumber())
        font.family = in.word("il carattere");
    font.size = in.number("la dimensione del carattere");
    if (font.size <= 0)
        throw SyntaxError {QStringLiteral("dimensione del carattere non valida")};
}

// The field as the tables write it: "Dati.Macchina" for the chapter, "Reparto" for the row.
void readField(Reader &in, Control &c)
{
    // Only the first dot splits, and only after a "Dati" prefix: "Dati.a.b" gives field "a.b",
    // "Foo.x" stays the whole field, ".x" (dot at 0) stays ".x", and "Dati." leaves an empty
    // field, which is refused.
    const QString text = in.word("il campo");
    const int dot = text.indexOf(QLatin1Char('.'));
    if (dot > 0 && text.left(dot).compare(kChapter, Qt::CaseInsensitive) == 0) {
        c.dataMember = kChapter;
        c.dataField = text.mid(dot + 1);
    } else {
        c.dataField = text;
    }
    if (c.dataField.isEmpty())
        throw SyntaxError {QStringLiteral("manca il campo")};
}

// Takes every remaining word of the line. Attributes come in any order and may repeat, a later one
// overriding an earlier one. The grow rule reads c.rect, so the rectangle must already have been
// read.
void readAttributes(Reader &in, Control &c)
{
    while (!in.atEnd()) {
        const QString word = in.word("un attributo").toLower();
        if (word == QLatin1String("font")) {
            readFont(in, c.font);
        } else if (word == QLatin1String("size")) {
            c.font.size = in.number("la dimensione del carattere");
        } else if (word == QLatin1String("bold")) {
            c.font.bold = true;
        } else if (word == QLatin1String("italic")) {
            c.font.italic = true;
        } else if (word == QLatin1String("grow")) {
            if (c.kind != ControlKind::TextBox && c.kind != ControlKind::Shape
                && c.kind != ControlKind::Line)
                throw SyntaxError {QStringLiteral("solo una casella di testo, un riquadro o una "
                                                  "riga verticale cresce col testo")};
            // A horizontal rule already moves down with what grows above it.
            if (c.kind == ControlKind::Line && c.rect.width() != 0)
                throw SyntaxError {QStringLiteral(
                    "una riga orizzontale non cresce: scende con ciò che cresce sopra di essa")};
            c.canGrow = true;
        } else if (word == QLatin1String("level")) {
            if (c.kind != ControlKind::Shape)
                throw SyntaxError {QStringLiteral("solo un riquadro resta in riga con gli altri")};
            c.level = true;
        } else if (word == QLatin1String("border")) {
            c.border = true;
        } else if (word == QLatin1String("align")) {
            const QString how = in.word("l'allineamento").toLower();
            if (how == QLatin1String("left"))
                c.alignment = Qt::AlignLeft;
            else if (how == QLatin1String("center"))
                c.alignment = Qt::AlignHCenter;
            else if (how == QLatin1String("right"))
                c.alignment = Qt::AlignRight;
            else
                throw SyntaxError {QStringLiteral("allineamento '%1' sconosciuto").arg(how)};
        } else if (word == QLatin1String("color")) {
            // Components are truncated by int(); a value outside 0 to 255, such as 300, makes
            // QColor invalid and the line is refused.
            const double r = in.number("il rosso");
            const double g = in.number("il verde");
            const double b = in.number("il blu");
            c.color = QColor(int(r), int(g), int(b));
            if (!c.color.isValid())
                throw SyntaxError {QStringLiteral("colore non valido")};
        } else if (word == QLatin1String("format")) {
            if (c.kind != ControlKind::TextBox && c.kind != ControlKind::Function)
                throw SyntaxError {
                    QStringLiteral("il formato vale per caselle di testo e funzioni")};
            // Stored in the Italian notation as written; formatPattern converts it when the
            // pattern is used.
            c.format = in.quoted("il formato");
        } else {
            throw SyntaxError {QStringLiteral("attributo '%1' sconosciuto").arg(word)};
        }
    }
}

// Reads, in order, the kind word, the name, the operand of that kind, the rectangle and then the
// attributes. The font starts as a copy of the report font, so font attributes change only this
// control.
Control readControl(const QString &kindWord, Reader &in, const FontSpec &reportFont)
{
    Control c;
    // Report settings can only come before the first section, so every control copies the final
    // report font.
    c.font = reportFont;
    const QString kind = kindWord.toLower();
    if (kind == QLatin1String("label"))
        c.kind = ControlKind::Label;
    else if (kind == QLatin1String("textbox"))
        c.kind = ControlKind::TextBox;
    else if (kind == QLatin1String("function"))
        c.kind = ControlKind::Function;
    else if (kind == QLatin1String("line"))
        c.kind = ControlKind::Line;
    else if (kind == QLatin1String("shape"))
        c.kind = ControlKind::Shape;
    else if (kind == QLatin1String("image"))
        c.kind = ControlKind::Image;
    else
        throw SyntaxError {QStringLiteral("riga '%1' sconosciuta").arg(kindWord)};

    c.name = in.word("il nome del controllo");
    switch (c.kind) {
    case ControlKind::Label:
        c.caption = in.quoted("la didascalia");
        break;
    case ControlKind::TextBox:
        readField(in, c);
        break;
    case ControlKind::Function: {
        const QString what = in.word("la funzione").toLower();
        if (what == QLatin1String("sum"))
            c.aggregate = Aggregate::Sum;
        else if (what == QLatin1String("count"))
            c.aggregate = Aggregate::Count;
        else
            throw SyntaxError {QStringLiteral("funzione '%1' sconosciuta").arg(what)};
        readField(in, c);
        break;
    }
    case ControlKind::Image:
        c.picture = in.quoted("il percorso dell'immagine");
        break;
    case ControlKind::Line:
    case ControlKind::Shape:
        break;
    }
    c.rect = in.rect();
    if (c.rect.width() < 0 || c.rect.height() < 0)
        throw SyntaxError {QStringLiteral("larghezza e altezza non possono essere negative")};
    readAttributes(in, c);
    return c;
}

// The rules a layout keeps so that the layout pass never meets a surprise.
void check(const Layout &layout)
{
    if (layout.name.isEmpty())
        throw SyntaxError {QStringLiteral("manca la riga 'report'")};
    if (layout.width <= 0)
        throw SyntaxError {QStringLiteral("manca la larghezza stampabile ('width')")};
    // True when either group section exists; comparing it with "both present" catches a header
    // without a footer and the reverse.
    const bool grouped = layout.grouped();
    if (grouped
        != (layout.section(SectionKind::GroupHeader) && layout.section(SectionKind::GroupFooter)))
        throw SyntaxError {QStringLiteral("intestazione e piè di gruppo vanno insieme")};
    if (!layout.section(SectionKind::Detail))
        throw SyntaxError {QStringLiteral("manca la sezione 'detail'")};

    // Sections and controls share one set of names, case ignored, so a section "Section1" and a
    // control "section1" clash.
    QSet<QString> names;
    for (const Section &s : layout.sections) {
        if (names.contains(s.name.toLower()))
            throw SyntaxError {QStringLiteral("nome '%1' ripetuto").arg(s.name)};
        names.insert(s.name.toLower());
    }
    for (const Section &s : layout.sections) {
        // Rows reach only the group header, detail and group footer; totals are computed only in
        // the group and report footers.
        const bool rowSection = s.kind == SectionKind::GroupHeader || s.kind == SectionKind::Detail
            || s.kind == SectionKind::GroupFooter;
        const bool totalSection
            = s.kind == SectionKind::GroupFooter || s.kind == SectionKind::ReportFooter;
        for (const Control &c : s.controls) {
            if (names.contains(c.name.toLower()))
                throw SyntaxError {QStringLiteral("nome '%1' ripetuto").arg(c.name)};
            names.insert(c.name.toLower());
            const bool chapter = !c.dataMember.isEmpty();
            if (c.kind == ControlKind::TextBox) {
                if (!rowSection)
                    throw SyntaxError {QStringLiteral(
                        "%1: una casella di testo legata a un campo sta solo nel gruppo o nel "
                        "dettaglio")
                                           .arg(c.name)};
                // A chapter field is per child row, so it exists only in the detail of a grouped
                // report.
                if (chapter && (!grouped || s.kind != SectionKind::Detail))
                    throw SyntaxError {
                        QStringLiteral("%1: i campi di 'Dati' si leggono solo nel dettaglio")
                            .arg(c.name)};
            }
            if (c.kind == ControlKind::Function) {
                if (!totalSection)
                    throw SyntaxError {
                        QStringLiteral("%1: una funzione sta solo nel piè di gruppo o di report")
                            .arg(c.name)};
                if (chapter && !grouped)
                    throw SyntaxError {
                        QStringLiteral("%1: 'Dati' esiste solo nei report raggruppati")
                            .arg(c.name)};
            }
        }
    }
}

} // namespace

// Lets a window change a label's text at run time; any other kind raises 438.
void Control::setCaption(const QString &text)
{
    if (kind != ControlKind::Label)
        throw notSupported();
    caption = text;
}

// Only text boxes and functions read a field. The new name is not checked here against the chapter
// rules.
void Control::setDataField(const QString &field)
{
    if (kind != ControlKind::TextBox && kind != ControlKind::Function)
        throw notSupported();
    dataField = field;
}

// The first control whose name matches, case ignored; names are unique once check has passed.
Control &Section::control(const QString &name)
{
    for (Control &c : controls)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    throw notFound(name);
}

const Control &Section::control(const QString &name) const
{
    // Reuses the non-const search, which only reads, so one loop serves both overloads.
    return const_cast<Section *>(this)->control(name);
}

Layout Layout::parse(const QString &text, const QString &origin)
{
    Layout layout;
    layout.font.family = QStringLiteral("Verdana");
    // Optional so that a margin left out can be told from one given as 0.
    std::optional<double> left, right;
    int lineNumber = 0;
    // Section kinds must strictly increase, so each kind appears at most once and in print order.
    SectionKind lastKind = SectionKind::ReportHeader;
    bool anySection = false;

    const QStringList lines = text.split(QLatin1Char('\n'));
    try {
        for (const QString &raw : lines) {
            ++lineNumber;
            const QString line = raw.trimmed();
            // Blank lines and lines starting with '#' are skipped but still counted, so error line
            // numbers match the file.
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            Reader in(tokenize(line));
            const QString keyword = in.word("la parola chiave");
            const QString key = keyword.toLower();

            if (key == QLatin1String("section")) {
                const QString kindWord = in.word("il tipo di sezione");
                const auto kind = sectionKind(kindWord);
                if (!kind)
                    throw SyntaxError {QStringLiteral("sezione '%1' sconosciuta").arg(kindWord)};
                if (anySection && int(*kind) <= int(lastKind))
                    throw SyntaxError {QStringLiteral("sezione fuori dall'ordine di stampa")};
                Section s;
                s.kind = *kind;
                s.name = in.word("il nome della sezione");
                s.height = in.number("l'altezza");
                in.expectEnd();
                layout.sections.push_back(std::move(s));
                lastKind = *kind;
                anySection = true;
                continue;
            }
            // Once a section has started, every line that does not start a section is a control of
            // the last one; a report setting here fails as an unknown control kind.
            if (anySection) {
                Control c = readControl(keyword, in, layout.font);
                layout.sections.back().controls.push_back(std::move(c));
                continue;
            }
            if (key == QLatin1String("report")) {
                layout.name = in.word("il nome del report");
            } else if (key == QLatin1String("caption")) {
                layout.caption = in.quoted("la didascalia");
            } else if (key == QLatin1String("width")) {
                layout.width = in.number("la larghezza");
            } else if (key == QLatin1String("font")) {
                readFont(in, layout.font);
                while (!in.atEnd()) {
                    const QString style = in.word("lo stile").toLower();
                    if (style == QLatin1String("bold"))
                        layout.font.bold = true;
                    else if (style == QLatin1String("italic"))
                        layout.font.italic = true;
                    else
                        throw SyntaxError {QStringLiteral("stile '%1' sconosciuto").arg(style)};
                }
            } else if (key == QLatin1String("margins")) {
                while (!in.atEnd()) {
                    const QString side = in.word("il margine").toLower();
                    const double value = in.number("il margine");
                    if (side == QLatin1String("left"))
                        left = value;
                    else if (side == QLatin1String("right"))
                        right = value;
                    else if (side == QLatin1String("top"))
                        layout.topMargin = value;
                    else if (side == QLatin1String("bottom"))
                        layout.bottomMargin = value;
                    else
                        throw SyntaxError {QStringLiteral("margine '%1' sconosciuto").arg(side)};
                }
            } else {
                throw SyntaxError {QStringLiteral("riga '%1' fuori da una sezione").arg(keyword)};
            }
            in.expectEnd();
        }
        // Errors found by check belong to no single line, so the message carries only the source
        // name.
        lineNumber = 0;
        check(layout);
    } catch (const SyntaxError &e) {
        // The origin, such as the file path, names the source when given; otherwise the report's
        // own name does.
        const QString where = origin.isEmpty() ? layout.name : origin;
        throw ado::Error(ado::err::InvalidPropertyValue,
            lineNumber > 0
                ? QStringLiteral("%1, riga %2: %3").arg(where).arg(lineNumber).arg(e.message)
                : QStringLiteral("%1: %2").arg(where, e.message));
    }

    if (layout.caption.isEmpty())
        layout.caption = layout.name;
    // Without margins of its own a report stands in the middle of the sheet.
    const double spare = std::max(0.0, kPaperWidth - layout.width);
    if (!left && !right) {
        left = right = spare / 2;
    } else if (!left) {
        left = std::max(0.0, spare - *right);
    } else if (!right) {
        right = std::max(0.0, spare - *left);
    }
    layout.leftMargin = *left;
    layout.rightMargin = *right;
    return layout;
}

Layout Layout::load(const QString &path)
{
    // The whole file is read as UTF-8, and its path names the source in parse errors.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ado::Error(
            ado::err::Unavailable, QStringLiteral("Impossibile leggere il report '%1'.").arg(path));
    return parse(QString::fromUtf8(file.readAll()), path);
}

bool Layout::grouped() const
{
    // A single group section is enough here; parse has already refused a layout with only one of
    // the two.
    return section(SectionKind::GroupHeader) || section(SectionKind::GroupFooter);
}

// The first section of that kind, or null; after parse each kind occurs at most once.
const Section *Layout::section(SectionKind kind) const
{
    for (const Section &s : sections)
        if (s.kind == kind)
            return &s;
    return nullptr;
}

Section &Layout::section(const QString &name)
{
    for (Section &s : sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return s;
    throw notFound(name);
}

const Section &Layout::section(const QString &name) const
{
    return const_cast<Layout *>(this)->section(name);
}

// In print order, section by section; member is "Dati" or empty, exactly as parsed.
QList<Layout::BoundField> Layout::boundFields() const
{
    QList<BoundField> out;
    for (const Section &s : sections)
        for (const Control &c : s.controls)
            if (c.kind == ControlKind::TextBox || c.kind == ControlKind::Function)
                out.append({s.name, c.name, c.dataMember, c.dataField});
    return out;
}

// Swaps '.' and ',' outside double-quoted runs: "#.##0,0" becomes "#,##0.0", while in '"€"
// #.##0,00' the quoted € is left untouched. Single quotes do not protect anything here.
QString formatPattern(const QString &italian)
{
    QString out = italian;
    bool quoted = false;
    for (QChar &c : out) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('.'))
            c = QLatin1Char(',');
        else if (!quoted && c == QLatin1Char(','))
            c = QLatin1Char('.');
    }
    return out;
}

} // namespace report
