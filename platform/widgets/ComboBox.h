#pragma once

#include <QComboBox>

// A drop-down list as assistive technology should meet it: named by its accessible name, else by the label
// whose buddy it is, with the entry it shows as its value. Qt's own description of a combo box on this host
// gives the shown entry as its name, so that two lists of code pages both read "Кириллица (Windows-1251)".
// A library of its own, so that the file-system control library shares it.
class ComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit ComboBox(QWidget *parent = nullptr);
};
