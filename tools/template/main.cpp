// Writes the export template "md.xls": a workbook with the sheet the export fills, its header
// row laid out as the export lays it out.
#include <xlsxwriter.h>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <md.xls>\n", argv[0]);
        return 2;
    }
    lxw_workbook *workbook = workbook_new(argv[1]);
    if (!workbook) {
        std::fprintf(stderr, "cannot start %s\n", argv[1]);
        return 1;
    }
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Sheet1");
    lxw_format *bold = workbook_add_format(workbook);
    format_set_bold(bold);
    format_set_bottom(bold, LXW_BORDER_THIN);
    const char *headers[] = {"class", "name", "filename"};
    for (int column = 0; column < 3; ++column)
        worksheet_write_string(sheet, 0, column, headers[column], bold);
    worksheet_set_column(sheet, 0, 1, 20, nullptr);
    worksheet_set_column(sheet, 2, 2, 60, nullptr);
    worksheet_freeze_panes(sheet, 1, 0);

    const lxw_error closed = workbook_close(workbook);
    if (closed != LXW_NO_ERROR) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[1], lxw_strerror(closed));
        return 1;
    }
    return 0;
}
