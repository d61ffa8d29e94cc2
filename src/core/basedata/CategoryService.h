#pragma once

#include "SubjectTree.h"
#include "db/Outcome.h"

#include <QString>
#include <optional>

namespace ledgora {

class Database;

// The income and expense category trees: adding, renaming, deleting and choosing categories.
// Every operation answers with the program's own message text (empty when it went through).
class CategoryService {
public:
    enum class Kind { Income, Expense };
    static constexpr qint64 IncomeRootId = 39;
    static constexpr qint64 ExpenseRootId = 47;
    // Categories sit on levels 1 to 4 below the root.
    static constexpr int MaxLevel = 4;

    struct Result : Outcome {
        qint64 id = 0; // the new category's id after an add
    };
    // Whether a category may be renamed, and its stored name and memo when it may.
    struct Editable : Outcome {
        QString name;
        QString memo;
    };

    CategoryService(Database &db, Kind kind);

    qint64 rootId() const;
    QString rootName() const;

    SubjectTree tree();
    // The stored 备注 of a subject; empty when the row is gone.
    QString memoOf(qint64 id);

    // The rule of the name dialog: no 【 or 】.
    static QString checkName(const QString &name);

    // The checks made before the name dialog opens.
    QString checkAdd(std::optional<qint64> parentId);
    Result add(std::optional<qint64> parentId, const QString &name, const QString &memo);

    // The checks made before the name dialog opens, and the current name and memo to show in it.
    Editable checkRename(std::optional<qint64> id);
    Result rename(std::optional<qint64> id, const QString &name, const QString &memo);

    QString checkDelete(std::optional<qint64> id);
    static QString deleteQuestion(const QString &name);
    // Removes the category and everything below it, all or nothing.
    Result remove(std::optional<qint64> id);

    // In picker mode only a category without sub-categories may be chosen.
    QString checkPick(std::optional<qint64> id);

private:
    const SubjectNode *selected(const SubjectTree &tree, std::optional<qint64> id, QString &message);
    bool isBooked(qint64 id);
    QString storedSys(qint64 id);
    bool nameTaken(const QString &parentId, const QString &name, qint64 exceptId);

    Database &m_db;
    Kind m_kind;
};

} // namespace ledgora
