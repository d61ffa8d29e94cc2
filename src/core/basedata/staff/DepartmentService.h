#pragma once

#include <QString>
#include <QStringList>

namespace ledgora {

class Database;

// Departments: a plain list of unique names in `customer_bm`, copied as text into the staff records.
class DepartmentService {
public:
    explicit DepartmentService(Database &db);

    QStringList names();
    bool exists(const QString &name);

    // Each returns the refusal, or an empty text when done.
    QString add(const QString &name);
    // Renames the department in every staff record that carries the old name too.
    QString rename(const QString &oldName, const QString &newName);
    // Empties the department of every staff record that carried it.
    void remove(const QString &name);

    static QString deleteQuestion(const QString &name);

private:
    Database &m_db;
};

} // namespace ledgora
