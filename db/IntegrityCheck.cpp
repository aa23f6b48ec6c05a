/*
 * The worker's callback writes the verdict and findings into members, and intact() hands on the
 * reader's open error instead when the check could not run.
 */
#include "db/IntegrityCheck.h"

#include "db/Database.h"
#include "db/FileCheck.h"

IntegrityCheck::IntegrityCheck(const QString& path)
    : m_reader(path, LockWait::AsUsual,
               [this](Database& db) { m_intact = FileCheck::isIntact(db, &m_findings); })
{
}

bool IntegrityCheck::intact(QString* detail)
{
    QString openError;
    const bool checked = m_reader.succeeded(&openError);
    if (!(checked && m_intact) && detail) {
        *detail = checked ? m_findings : openError;
    }
    return checked && m_intact;
}
