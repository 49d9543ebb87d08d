/*
 * Shows a child's progress as four picture lists and a line of quiz results, and lets the parent
 * export or delete the answers. FillChildren loads the names into the combo box and ends in Show,
 * which also runs when another child is picked and rebuilds lists and chart from scratch. The
 * figures are computed on the store's thread; the widgets are filled here from the copy that comes
 * back. Deleting one child's answers needs just Show, as the profile remains, while deleting all
 * children needs FillChildren.
 */
#include "window/children/progress_view.h"

#include "window/children/child_progress.h"
#include "window/children/prompts.h"
#include "window/children/store_thread.h"
#include "window/children/symbol_picture.h"
#include "window/children/texts.h"
#include "window/texts.h"
#include "window/ui/scale.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>

namespace children {

namespace {

using texts::Text;

QListWidget* List(QWidget* parent, const char* name, int icon) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setIconSize(QSize(icon, icon));
    // The lists are for reading; nothing acts on a selected item.
    list->setSelectionMode(QAbstractItemView::NoSelection);
    return list;
}

// content is created as a child of the dialog; adding it to the layout makes box its parent.
QWidget* Titled(QWidget* parent, const char* title, QWidget* content) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(Text(title), box);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    layout->addWidget(label);
    layout->addWidget(content, 1);
    return box;
}

// Both pictures side by side: the asked one, then the one it was taken for.
QIcon PairIcon(const QIcon& asked, const QIcon& clicked, int side) {
    // With side 48 the pixmap is 102 wide: 48 for each picture and a gap of 6, so the second
    // starts at 54.
    QPixmap pair(side * 2 + side / 8, side);
    // A new pixmap holds undefined pixels, and the gap is never painted over.
    pair.fill(Qt::transparent);
    QPainter painter(&pair);
    painter.drawPixmap(QRect(0, 0, side, side), asked.pixmap(side, side));
    painter.drawPixmap(QRect(side + side / 8, 0, side, side), clicked.pixmap(side, side));
    return QIcon(pair);
}

} // namespace

TProgressView::TProgressView(TChildProgress& progress, QWidget* parent)
    : QDialog(parent), progress_(progress) {
    setObjectName(QStringLiteral("dlgProgress"));
    setWindowTitle(Text(children_texts::kProgressCaption));
    const ui::TScale scale = ui::TScale::FromScreen();
    const int icon = scale.Px(48);

    Child = new QComboBox(this);
    Child->setObjectName(QStringLiteral("cbChild"));
    auto* childLabel = new QLabel(Text(children_texts::kChildLabel), this);
    childLabel->setBuddy(Child);
    Known = List(this, "lbKnown", icon);
    Learning = List(this, "lbLearning", icon);
    NotMet = List(this, "lbNotMet", icon);
    MixUps = List(this, "lbMixUps", icon);
    // List set a square; a pair needs the width PairIcon draws, or it would be scaled down.
    MixUps->setIconSize(QSize(icon * 2 + icon / 8, icon));

    auto* chart = new QChart;
    chart->setTitle(Text(children_texts::kChartTitle));
    chart->legend()->hide();
    Rates = new QLineSeries(chart);
    Rates->setPointsVisible(true);
    chart->addSeries(Rates);
    // Counts in milliseconds since 1970, the unit in which Show appends its points.
    auto* time = new QDateTimeAxis(chart);
    time->setFormat(QStringLiteral("dd.MM."));
    chart->addAxis(time, Qt::AlignBottom);
    auto* rate = new QValueAxis(chart);
    rate->setRange(0, 100);
    rate->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(rate, Qt::AlignLeft);
    // An axis can be attached only after both it and the series belong to the chart.
    Rates->attachAxis(time);
    Rates->attachAxis(rate);
    // The view takes ownership of the chart, and with it of the series and axes.
    Chart = new QChartView(chart, this);
    Chart->setObjectName(QStringLiteral("chRates"));
    Chart->setRenderHint(QPainter::Antialiasing);
    Chart->setMinimumSize(scale.Px(700), scale.Px(260));

    Export = new QPushButton(Text(children_texts::kExport), this);
    DeleteChild = new QPushButton(Text(children_texts::kDeleteChild), this);
    DeleteAll = new QPushButton(Text(children_texts::kDeleteAll), this);
    Message = new QLabel(this);
    Message->setWordWrap(true);
    auto* close = new QDialogButtonBox(this);
    close->addButton(Text(children_texts::kClose), QDialogButtonBox::RejectRole);

    auto* top = new QHBoxLayout;
    top->addWidget(childLabel);
    top->addWidget(Child, 1);
    auto* lists = new QHBoxLayout;
    lists->addWidget(Titled(this, children_texts::kKnown, Known));
    lists->addWidget(Titled(this, children_texts::kLearning, Learning));
    lists->addWidget(Titled(this, children_texts::kNotMet, NotMet));
    lists->addWidget(Titled(this, children_texts::kMixUps, MixUps), 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Export);
    buttons->addWidget(DeleteChild);
    buttons->addWidget(DeleteAll);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(lists, 1);
    layout->addWidget(Chart, 1);
    layout->addWidget(Message);
    layout->addLayout(buttons);
    resize(scale.Px(1400), scale.Px(760));

    connect(Child, &QComboBox::currentIndexChanged, this, [this] { Show(); });
    connect(Export, &QPushButton::clicked, this, &TProgressView::ExportClick);
    connect(DeleteChild, &QPushButton::clicked, this, &TProgressView::DeleteChildClick);
    connect(DeleteAll, &QPushButton::clicked, this, &TProgressView::DeleteAllClick);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    FillChildren();
}

// Keeps the child shown so far by its name; at first, with the box empty, the playing child is
// wanted. If that name is not in the list, the first child is taken.
void TProgressView::FillChildren() {
    const QString wanted =
        Child->currentText().isEmpty() ? progress_.Child() : Child->currentText();
    {
        // Clearing and adding change the current index; without the block Show would query the
        // store for those steps too. It is called once, below.
        const QSignalBlocker quiet(Child);
        Child->clear();
        for (const progress::TProfile& profile : progress_.Profiles())
            Child->addItem(SymbolIcon(profile.Symbol, 32), Text(profile.Name));
        const int found = Child->findText(wanted);
        Child->setCurrentIndex(found >= 0 ? found : 0);
    }
    const bool any = Child->count() > 0;
    DeleteChild->setEnabled(any);
    Message->setText(any ? QString() : Text(children_texts::kNoChildren));
    Show();
}

void TProgressView::Show() {
    // Emptied before the name is checked, so that no figures of an earlier child remain when
    // nobody is left.
    for (QListWidget* list : {Known, Learning, NotMet, MixUps})
        list->clear();
    Rates->clear();
    const std::string kind = Child->currentText().toStdString();
    if (kind.empty())
        return;
    const std::vector<std::string> vegetables = progress_.Vegetables();
    struct TFigures {
        std::vector<progress::TVegetableProgress> vegetables;
        std::vector<progress::TMixUp> mixUps;
        std::vector<progress::TQuizRate> rates;
    };
    // A single job reads all three results, so the window waits for the store's thread once.
    // Capturing by reference works because Call returns only with the result.
    const TFigures figures = progress_.Store().Call([&](progress::TProgressStore& store) {
        return TFigures{store.VegetableProgress(kind, vegetables), store.MixUps(kind, 10),
                        store.QuizRates(kind)};
    });
    const int icon = Known->iconSize().width();
    for (const progress::TVegetableProgress& v : figures.vegetables) {
        const QIcon picture = Icon(v.Gemuese);
        switch (v.State) {
        case progress::TVegetableState::Known:
            // An item built with a list as its parent adds itself to it and is deleted by the
            // list's clear().
            new QListWidgetItem(picture, Text(v.Gemuese), Known);
            break;
        case progress::TVegetableState::Learning:
            new QListWidgetItem(picture,
                                QString::fromUtf8("%1 (%2 von %3 richtig)")
                                    .arg(Text(v.Gemuese))
                                    .arg(v.Right)
                                    .arg(v.Answers),
                                Learning);
            break;
        case progress::TVegetableState::NotMet:
            new QListWidgetItem(picture, Text(v.Gemuese), NotMet);
            break;
        }
    }
    for (const progress::TMixUp& m : figures.mixUps)
        new QListWidgetItem(PairIcon(Icon(m.Asked), Icon(m.Clicked), icon),
                            QString::fromUtf8("hält %1 für %2 (%3-mal)")
                                .arg(Text(m.Asked), Text(m.Clicked))
                                .arg(m.Count),
                            MixUps);
    QDateTime first, last;
    for (const progress::TQuizRate& r : figures.rates) {
        // A quiz without answers has no rate and would divide by zero.
        if (r.Answers == 0)
            continue;
        const QDateTime when = QDateTime::fromString(Text(r.Beginn), Qt::ISODate);
        if (!when.isValid())
            continue;
        // Starting with 100.0 keeps the division in floating point: 7 right of 8 give 87.5.
        Rates->append(static_cast<qreal>(when.toMSecsSinceEpoch()), 100.0 * r.Right / r.Answers);
        first = first.isValid() ? std::min(first, when) : when;
        last = last.isValid() ? std::max(last, when) : when;
    }
    // first is valid once a point was plotted; otherwise the axis keeps its range. A single quiz
    // on the 10th gives an axis from the 9th to the 11th.
    if (first.isValid()) {
        auto* axis = qobject_cast<QDateTimeAxis*>(Chart->chart()->axes(Qt::Horizontal).first());
        // A day on either side, so that a single quiz is a point in the middle.
        axis->setRange(first.addDays(-1), last.addDays(1));
    }
}

// Gets a vegetable's picture once and keeps it while the view lives, as Show needs the same ones
// for each child. The name alone can be the key because the size is the same for all.
QIcon TProgressView::Icon(const std::string& vegetable) {
    auto found = icons_.find(vegetable);
    if (found == icons_.end())
        found = icons_.insert(vegetable, SymbolIcon(vegetable, Known->iconSize().width()));
    return *found;
}

void TProgressView::ExportClick() {
    const QString kind = Child->currentText();
    const QString file =
        SaveFileName(this, QDir::home().filePath(QStringLiteral("fortschritt-%1.csv").arg(kind)));
    // Without a file name nothing is fetched or written.
    if (file.isEmpty())
        return;
    const std::string exporting = kind.toStdString();
    const std::string csv = progress_.Store().Call(
        [&](progress::TProgressStore& store) { return store.ExportCsv(exporting); });
    QFile out(file);
    // The steps run in this order and stop at the first failure. Comparing the sizes catches a
    // partial write, and flush brings out an error of buffered data now, before success is
    // reported.
    const bool written =
        out.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        out.write(csv.data(), static_cast<qint64>(csv.size())) == static_cast<qint64>(csv.size()) &&
        out.flush();
    Message->setText(written ? Text(children_texts::kCsvSaved) + QDir::toNativeSeparators(file)
                             : Text(children_texts::kCsvNotSaved) + QDir::toNativeSeparators(file) +
                                   " (" + out.errorString() + ")");
}

void TProgressView::DeleteChildClick() {
    const QString kind = Child->currentText();
    // The empty name is tested first, so that nobody is asked about a child that is not there.
    if (kind.isEmpty() ||
        !Confirm(this, QString::fromUtf8("Alle Antworten von „%1“ löschen? Das Kind bleibt "
                                         "angelegt.")
                           .arg(kind)))
        return;
    const std::string deleting = kind.toStdString();
    const std::string notice = progress_.Store().Call(
        [&](progress::TProgressStore& store) { return store.DeleteAnswers(deleting).Notice; });
    progress_.Tell(notice);
    Show();
}

void TProgressView::DeleteAllClick() {
    if (!Confirm(this, QString::fromUtf8("Alle Kinder mit allen ihren Antworten löschen?")))
        return;
    const std::string notice = progress_.Store().Call(
        [](progress::TProgressStore& store) { return store.DeleteAll().Notice; });
    progress_.Tell(notice);
    // If the deletion failed, the children are still listed and the selection is kept; otherwise
    // the dialog says that there are none. TChildProgress forgets the playing child once the view
    // is closed.
    FillChildren();
}

} // namespace children
