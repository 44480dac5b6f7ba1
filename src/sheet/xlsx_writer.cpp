#include "sheet/xlsx_writer.h"

#include "core/error.h"
#include "sheet/cell_sizes.h"
#include "sheet/workbook.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <numeric>

#include <xlsxwriter.h>

namespace vittaram {

namespace {

constexpr int paperA4 = 9;
constexpr double usualMargin = -1;

void check(lxw_error error)
{
    if (error != LXW_NO_ERROR)
        throw Error(QString("The report could not be written: %1").arg(lxw_strerror(error)));
}

/// A text as the file holds it: XML holds no U+FFFE or U+FFFF, and a spreadsheet program stops reading a sheet at
/// them. A text of the books can hold them, since neither a box nor an import takes them away.
QByteArray fileText(QString text)
{
    return text.remove(QChar(0xFFFE)).remove(QChar(0xFFFF)).toUtf8();
}

const char* formatCode(NumberFormat format)
{
    constexpr std::array codes{"General", "0", "0.0", "0.00", "dd\\/mm\\/yyyy", "dd\\/mmm\\/yyyy"};
    return codes.at(static_cast<size_t>(format));
}

/// The library takes 0 for "no colour" and has a code of its own for black.
lxw_color_t colourCode(Rgb colour)
{
    return colour == 0 ? lxw_color_t{LXW_COLOR_BLACK} : colour;
}

void describe(lxw_format* format, const CellStyle& style)
{
    constexpr std::array alignments{LXW_ALIGN_NONE, LXW_ALIGN_LEFT, LXW_ALIGN_CENTER, LXW_ALIGN_RIGHT};
    const auto line = [&](CellStyle::Edge edge) { return style.edges & edge ? LXW_BORDER_THIN : LXW_BORDER_NONE; };

    format_set_font_size(format, style.fontSize);
    format_set_align(format, alignments.at(static_cast<size_t>(style.alignment)));
    format_set_left(format, line(CellStyle::LeftEdge));
    format_set_top(format, line(CellStyle::TopEdge));
    format_set_right(format, line(CellStyle::RightEdge));
    format_set_bottom(format, line(CellStyle::BottomEdge));
    if (style.format != NumberFormat::General)
        format_set_num_format(format, formatCode(style.format));
    if (style.bold)
        format_set_bold(format);
    if (style.atTop)
        format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
    if (style.wraps)
        format_set_text_wrap(format);
    if (style.fill)
        format_set_bg_color(format, colourCode(*style.fill));
    if (style.fontColour)
        format_set_font_color(format, colourCode(*style.fontColour));
}

qsizetype headerLineBreaks(const PageSetup& page)
{
    const auto breaks = [](const PageText& section) { return section.coded().count('\n'); };
    return std::max({breaks(page.leftHeader), breaks(page.centreHeader), breaks(page.rightHeader)});
}

/// Takes letters away from the end of a line, each whole: a vowel sign without its consonant prints as another
/// letter. Never leaves half a code, which would swallow the mark of the next section.
void shorten(QString& coded, qsizetype letters)
{
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, coded);
    boundaries.toEnd();
    qsizetype end = coded.size();
    for (; letters > 0 && end > 0; --letters)
        end = boundaries.toPreviousBoundary();
    coded.truncate(end);
    if (QString(coded).remove("&&").endsWith('&'))
        coded.chop(1);
}

/// A line of the left or right section shares the width of the page with the centre's, and runs into it when longer.
qsizetype sideLineCharacters(const PageSetup& page)
{
    return page.landscape ? 48 : 32;
}

/// The letters that a coded line prints.
qsizetype printedLength(const QString& coded)
{
    static const QRegularExpression codes("&([A-Za-z]|\\d+)");
    const QString printed = QString(coded).replace("&&", QChar(1)).remove(codes);
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, printed);
    qsizetype letters = 0;
    while (boundaries.toNextBoundary() > 0)
        ++letters;
    return letters;
}

/// Cuts a line of a side section short, with "…", where it would run into the centre.
void fitBesideCentre(QString& line, qsizetype most)
{
    if (printedLength(line) <= most)
        return;
    for (qsizetype over = printedLength(line) - most + 1; over > 0; over = printedLength(line) - most + 1)
        shorten(line, over);
    line += u'…';
}

/// The sections of a header in one text, of which the file format allows 255 characters: the longest line gives way,
/// cut short with "…", so that a long name is cut short and the names on the other lines stay whole.
QString joinedHeader(const PageSetup& page)
{
    // LibreOffice centres each section vertically, so their lines only stay apart when all have equally many.
    const auto padded = [&](const PageText& section) {
        const QString& text = section.coded();
        return text + QString("\n ").repeated(headerLineBreaks(page) - text.count('\n'));
    };
    std::vector<QStringList> sections;
    for (const auto& [mark, section] :
         {std::pair{"&L", &page.leftHeader}, {"&C", &page.centreHeader}, {"&R", &page.rightHeader}}) {
        if (section->coded().isEmpty())
            continue;
        sections.push_back((mark + padded(*section)).split('\n'));
        if (section != &page.centreHeader) {
            for (QString& line : sections.back())
                fitBesideCentre(line, sideLineCharacters(page));
        }
    }
    // Counted in UTF-16 code units, never fewer than the characters that the format counts.
    const auto size = [&] {
        qsizetype total = 0;
        for (const QStringList& lines : sections)
            total += std::accumulate(lines.begin(), lines.end(), lines.size() - 1,
                                     [](qsizetype sum, const QString& line) { return sum + line.size(); });
        return total;
    };
    while (size() >= LXW_HEADER_FOOTER_MAX) {
        QString* longest = nullptr;
        for (QStringList& lines : sections) {
            for (QString& line : lines) {
                if (!longest || line.size() > longest->size())
                    longest = &line;
            }
        }
        if (longest->size() <= 1)
            break;
        // Each letter is at least one code unit, and the "…" one more.
        shorten(*longest, size() - LXW_HEADER_FOOTER_MAX + 2);
        *longest += u'…';
    }
    QString header;
    for (const QStringList& lines : sections)
        header += lines.join('\n');
    return header;
}

/// In inches: each further line of the header needs more room.
double topMargin(const PageSetup& page)
{
    return 0.75 + 0.2 * static_cast<double>(headerLineBreaks(page));
}

/// A table that is a little too wide is printed smaller, rather than with its last columns on pages of their own.
bool fitsPageWhenShrunk(double characters, const PageSetup& page)
{
    constexpr double smallestScale = 0.7;
    const double charactersOnPage = page.landscape ? 130 : 87;
    return characters * smallestScale <= charactersOnPage;
}

void writePageSetup(lxw_worksheet* target, const PageSetup& page)
{
    worksheet_set_paper(target, paperA4);
    worksheet_set_margins(target, usualMargin, usualMargin, topMargin(page), usualMargin);
    if (page.landscape)
        worksheet_set_landscape(target);
    if (page.centred)
        worksheet_center_horizontally(target);
    if (page.titleRows)
        check(worksheet_repeat_rows(target, page.titleRows->first - 1, page.titleRows->last - 1));
    if (page.titleColumns)
        check(worksheet_repeat_columns(target, page.titleColumns->first - 1, page.titleColumns->last - 1));
    if (!page.rightFooter.coded().isEmpty())
        check(worksheet_set_footer(target, fileText("&R" + page.rightFooter.coded()).constData()));
    if (const QString header = joinedHeader(page); !header.isEmpty())
        check(worksheet_set_header(target, fileText(header).constData()));
}

/// The blanks that are written even where they show no more than their column's format: the merged cells, which
/// merging gives the default format, and the first and last cell of the sheet, which make its used range and so
/// what is printed.
class KeptBlanks
{
public:
    explicit KeptBlanks(const Sheet& sheet)
        : m_lastRow(sheet.lastRow())
        , m_lastColumn(sheet.lastColumn())
    {
        for (const CellBlock& block : sheet.merges()) {
            m_merged.resize(std::max(m_merged.size(), index(block.bottom, m_lastColumn) + 1));
            for (int row = block.top; row <= block.bottom; ++row) {
                const auto first = m_merged.begin() + static_cast<std::ptrdiff_t>(index(row, block.left));
                std::fill(first, first + block.right - block.left + 1, true);
            }
        }
    }

    bool contains(int row, int column) const
    {
        if ((row == 1 && column == 1) || (row == m_lastRow && column == m_lastColumn))
            return true;
        const size_t at = index(row, column);
        return at < m_merged.size() && m_merged[at];
    }

private:
    size_t index(int row, int column) const
    {
        return static_cast<size_t>(row - 1) * static_cast<size_t>(m_lastColumn) + static_cast<size_t>(column - 1);
    }

    int m_lastRow;
    int m_lastColumn;
    /// Row by row, up to the last merged cell.
    std::vector<bool> m_merged;
};

class XlsxFile
{
public:
    explicit XlsxFile(const QString& path)
        : m_file(workbook_new(QFile::encodeName(path).constData()), lxw_workbook_free)
    {
        if (!m_file)
            check(LXW_ERROR_MEMORY_MALLOC_FAILED);
    }

    void add(const Sheet& sheet)
    {
        lxw_worksheet* target = workbook_add_worksheet(m_file.get(), fileText(sheet.name()).constData());
        if (!target)
            throw Error("A sheet cannot be named " + sheet.name());

        writePageSetup(target, sheet.page());
        if (sheet.frozenRows() > 0 || sheet.frozenColumns() > 0)
            worksheet_freeze_panes(target, sheet.frozenRows(), sheet.frozenColumns());
        // Merging blanks its cells, so it goes first.
        for (const auto& [top, left, bottom, right] : sheet.merges())
            check(worksheet_merge_range(target, top - 1, left - 1, bottom - 1, right - 1, "", formatOf({})));
        // The columns' formats come first, as the file lists its columns before its cells.
        std::vector<lxw_format*> columnFormats;
        for (int column = 1; column <= sheet.lastColumn(); ++column)
            columnFormats.push_back(formatOf(sheet.style(0, column)));
        CellSizes sizes(sheet);
        writeCells(target, sheet, columnFormats, sizes);
        layOut(target, sheet, columnFormats, sizes);
    }

    void close() { check(workbook_close(m_file.release())); }

private:
    void writeCells(lxw_worksheet* target, const Sheet& sheet, const std::vector<lxw_format*>& columnFormats,
                    CellSizes& sizes)
    {
        const KeptBlanks kept(sheet);
        for (int row = 1; row <= sheet.lastRow(); ++row) {
            for (int column = 1; column <= sheet.lastColumn(); ++column) {
                const Sheet::CellReading cell = sheet.read(row, column);
                sizes.measure(row, column, cell);
                lxw_format* shownWhenLeftOut = kept.contains(row, column) ? nullptr : columnFormats[column - 1];
                check(writeCell(target, cell, row, column, shownWhenLeftOut));
            }
        }
    }

    /// The library lays out columns and rows only when it closes the file, so they can follow the cells.
    static void layOut(lxw_worksheet* target, const Sheet& sheet, const std::vector<lxw_format*>& columnFormats,
                       const CellSizes& sizes)
    {
        double sheetWidth = 0;
        const std::vector<std::optional<double>> widths = sizes.columnWidths();
        for (int column = 1; column <= sheet.lastColumn(); ++column) {
            const double width = widths[column - 1].value_or(LXW_DEF_COL_WIDTH);
            check(worksheet_set_column(target, column - 1, column - 1, width, columnFormats[column - 1]));
            sheetWidth += width;
        }
        if (fitsPageWhenShrunk(sheetWidth, sheet.page()))
            worksheet_fit_to_pages(target, 1, 0);
        for (const auto& [row, height] : sizes.rowHeights(widths))
            check(worksheet_set_row(target, row - 1, height, nullptr));
    }

    lxw_format* formatOf(const CellStyle& style)
    {
        // Neighbouring cells mostly share a style.
        if (m_lastFormat && style == m_lastStyle)
            return m_lastFormat;
        lxw_format*& format = m_formats[style];
        if (!format) {
            format = workbook_add_format(m_file.get());
            describe(format, style);
        }
        m_lastStyle = style;
        m_lastFormat = format;
        return format;
    }

    /// Leaves out a blank that would show the given format anyway, as a cell the file does not hold shows its
    /// column's.
    lxw_error writeCell(lxw_worksheet* target, const Sheet::CellReading& cell, int row, int column,
                        const lxw_format* shownWhenLeftOut)
    {
        const CellValue& value = cell.value;
        CellStyle style = cell.style;
        style.format = formatFor(value, style.format);
        lxw_format* format = formatOf(style);

        std::optional<double> number;
        if (const auto* held = std::get_if<double>(&value))
            number = *held;
        else if (const auto* date = std::get_if<QDate>(&value))
            number = daySerial(*date);
        const QByteArray text = number ? QByteArray() : fileText(shownText(value, style.format));

        --row;
        --column;
        if (cell.formula) {
            m_formula.clear();
            cell.formula->appendText(m_formula);
            return number ? worksheet_write_formula_num(target, row, column, m_formula.c_str(), format, *number)
                          : worksheet_write_formula_str(target, row, column, m_formula.c_str(), format, text);
        }
        if (number)
            return worksheet_write_number(target, row, column, *number, format);
        if (!text.isEmpty())
            return worksheet_write_string(target, row, column, text, format);
        return format == shownWhenLeftOut ? LXW_NO_ERROR : worksheet_write_blank(target, row, column, format);
    }

    std::unique_ptr<lxw_workbook, void (*)(lxw_workbook*)> m_file;
    std::map<CellStyle, lxw_format*> m_formats;
    CellStyle m_lastStyle;
    lxw_format* m_lastFormat = nullptr;
    /// Used again for each formula's text.
    std::string m_formula;
};

} // namespace

void writeXlsx(const Workbook& workbook, const QString& path)
{
    XlsxFile file(path);
    for (int index = 0; index < workbook.sheetCount(); ++index)
        file.add(workbook.sheet(index));
    file.close();
}

} // namespace vittaram
