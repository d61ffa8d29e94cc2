#pragma once

#include "bank/BankReconciliation.h"
#include "import/SheetGrid.h"

#include <QDialog>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace ledgora {

class Books;

// "导入对账单": a bank's statement file (.xls, .xlsx, .csv) with its first rows previewed, the heading row
// found in it and one choice of heading per field, which the user may correct or take from a saved template
// of the bank. Imports the lines and closes with OK after an import that went through.
class Tfmbankimport : public QDialog {
    Q_OBJECT
public:
    static constexpr int PreviewRows = 30;
    static const QString AutomaticChoice; // the template combo's first item: no template, headings found
    static const QString NoHeadingNote;

    explicit Tfmbankimport(Books &books, QWidget *parent = nullptr);

    // "导入了n条，跳过了m条已导入的记录（D 至 D）。"
    static QString doneText(const BankReconciliation::Import &import);
    // The field names the window shows, by StatementColumns key.
    static QString fieldLabel(const QString &key);

    // Reads the file into the preview and finds its heading (with the chosen template, when one is);
    // false when it could not be read (shown).
    bool loadFile(const QString &path);
    // Takes the preview's row `row` (from 0) as the heading row.
    void useHeadingRow(int row);
    void chooseTemplate(int index);
    void importFile();
    // The columns as the field boxes choose them.
    StatementColumns chosenColumns() const;
    int headingRow() const { return m_headingRow; }

private:
    void buildControls();
    void browse();
    void fillPreview();
    void showHeading(int row, const QStringList &headings, const StatementColumns &columns);
    void markHeadingRow();

    BankReconciliation m_bank;
    std::optional<SheetGrid> m_grid;
    QString m_loadedPath;
    std::optional<StatementColumns> m_template;
    int m_headingRow = -1;

    QLineEdit *m_path = nullptr;
    QComboBox *m_templates = nullptr;
    QLineEdit *m_saveAs = nullptr;
    QTableWidget *m_preview = nullptr;
    QLabel *m_headingNote = nullptr;
    std::vector<std::pair<QString, QComboBox *>> m_fields;
};

} // namespace ledgora
