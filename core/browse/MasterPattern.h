#pragma once

#include <QString>

class QPushButton;
class QueryLines;
class SqlGridModel;

// The edit mode of a master-data window lives only in the captions of its save and delete
// buttons: "Simpan"/"Hapus" insert a row, "Update"/"Batal" update the row that was loaded.
class EditModeButtons {
public:
    EditModeButtons(QPushButton *save, QPushButton *remove) : m_save(save), m_remove(remove) {}

    bool inserting() const;
    bool cancels() const;
    void setInsertMode();
    void setUpdateMode();

private:
    QPushButton *m_save;
    QPushButton *m_remove;
};

// A click on a column title: the title turns bold, the direction every grid shares is
// inverted and the order line sorts by the column's field. A column without a field (the
// check column) only turns bold; then nothing is sorted and false comes back.
bool sortByTitle(SqlGridModel &model, QueryLines &query, int orderLine, int viewColumn);
