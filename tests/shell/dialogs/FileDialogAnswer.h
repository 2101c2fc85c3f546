// Answers the next file dialog of a test: chooses `filter`, types `name`
// into the file name field and presses OK, or Cancel when `name` is empty.
#pragma once

#include <gtest/gtest.h>
#include <QFileDialog>
#include <QLineEdit>

#include "ModalAnswer.h"

inline void AnswerFileDialog(const QString& filter, const QString& name) {
  WhenModal([filter, name](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    QDialog* asDialog = dialog;  // accept() is public there
    if (name.isEmpty()) return asDialog->reject();
    dialog->selectNameFilter(filter);
    emit dialog->filterSelected(filter);  // what the type list does when the user picks it
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(name);
    asDialog->accept();
  });
}
