#pragma once

#include "SubjectChoice.h"
#include "basedata/CategoryService.h"

#include <QDialog>

class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidgetItem;

namespace ledgora {

class Books;
class Database;
class SubjectTreeWidget;

// The income or expense category window: an editor from the main menu, a picker for the vouchers
// when `lbl_dj` says "yes". The expense and income windows are this one design with other constants.
class CategoryWindow : public QDialog {
    Q_OBJECT
public:
    CategoryWindow(Books &books, CategoryService::Kind kind, QWidget *parent = nullptr);

    void setPickerMode(bool on);
    bool isPickerMode() const;
    // After the window closed: accepted when it closed with OK and a category was selected.
    SubjectChoice choice() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildTree();
    void applyRights();
    void showMemo();
    void addChild();
    void renameSelected();
    void deleteSelected();
    void confirm();
    void chooseByDoubleClick();
    void showContextMenu(const QPoint &pos);
    // Shows the name dialog filled with the values; false when it was cancelled.
    bool askNameAndMemo(QString &name, QString &memo);

    Books &m_books;
    Database &m_db;
    CategoryService m_service;
    SubjectTreeWidget *m_tree = nullptr;
    QLabel *m_pickerFlag = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_rename = nullptr;
    QPushButton *m_delete = nullptr;
    QAction *m_addAction = nullptr;
    QAction *m_renameAction = nullptr;
    QAction *m_deleteAction = nullptr;
};

} // namespace ledgora
