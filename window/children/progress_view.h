#pragma once

// Einstellungen > Fortschritt …: per child, the vegetables it knows, is
// learning and has not met yet, its most frequent mix-ups, and its success
// per quiz over time as a chart; the answers as CSV; deleting.
#include <QDialog>
#include <QHash>
#include <QIcon>

#include <string>
#include <vector>

class QChartView;
class QComboBox;
class QLabel;
class QLineSeries;
class QListWidget;
class QPushButton;

namespace children {

class TChildProgress;

class TProgressView : public QDialog {
    Q_OBJECT
public:
    TProgressView(TChildProgress& progress, QWidget* parent);

    QComboBox* Child;
    QListWidget *Known, *Learning, *NotMet, *MixUps;
    QChartView* Chart;
    QLineSeries* Rates; // one point per quiz: its start (ms since 1970), per cent right
    QPushButton *Export, *DeleteChild, *DeleteAll;
    QLabel* Message;

    void ExportClick();
    void DeleteChildClick();
    void DeleteAllClick();
    // Reads the chosen child's figures afresh.
    void Show();

private:
    void FillChildren();
    // A vegetable's picture at the lists' icon size, decoded once per view.
    QIcon Icon(const std::string& vegetable);

    TChildProgress& progress_;
    QHash<std::string, QIcon> icons_;
};

} // namespace children
