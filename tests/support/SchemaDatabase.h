#pragma once

#include "TestDatabase.h"

// A fresh database of each protocol that holds the program's tables and the rows of a
// new database; the user "admin" has the password AdminPassword.
class SchemaDatabase : public BothProtocols {
protected:
    static const QString AdminPassword;
    void SetUp() override;
};
