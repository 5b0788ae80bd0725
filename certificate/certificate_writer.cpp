/*
 * Draws the certificate as a PDF held in memory and then writes the finished bytes to a file in
 * one go. CertificatePdf sets up the page and passes one Layout through the title block, the
 * fields, the step table and the signature block. Layout keeps the shared state, a vertical
 * position in device units and a page number, so the drawing order is the order on paper. Its Text
 * draws at that position without moving it: callers add the returned height with Down, and reserve
 * room with Need where a page may run out. Wording follows the certificate's language, which is
 * passed in and may differ from the user's.
 */
#include "certificate_writer.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <qrcodegen.hpp>

#include <mutex>
#include <span>

#include "commissioning/certificate_texts.h"
#include "fileio/atomic_file.h"

namespace orvanta::certificate {
namespace {

using namespace commissioning;
namespace words = commissioning::certificate_texts;

// Sets both the writer's resolution and the factor in Layout::Mm; the two must agree, or sizes
// given in millimetres print at the wrong scale.
constexpr int kDpi = 300;
constexpr double kMarginMm = 15;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The embedded DejaVu Sans, registered once; the system's when not embedded.
QString FontFamily() {
  // The call_once lets several threads ask for the font at the same time: one registers the files
  // and the others wait. Nothing changes the name afterwards, so it is read without a lock.
  static std::once_flag once;
  static QString family = QStringLiteral("DejaVu Sans");
  std::call_once(once, [] {
    for (const char* file : {":/certificate/DejaVuSans.ttf", ":/certificate/DejaVuSans-Bold.ttf"}) {
      // A file that cannot be loaded gives -1 and leaves the name as it was, so with neither file
      // the text asks for an installed DejaVu Sans.
      const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
      if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
        family = QFontDatabase::applicationFontFamilies(id).first();
    }
  });
  return family;
}

// "2027-01-03T20:05:09Z" as a reader of `language` writes it, in UTC.
QString When(const std::string& utc, text::Language language) {
  // The cuts below read up to the 16th character, so anything shorter, an empty time included, is
  // passed through unchanged.
  if (utc.size() < 16) return Q(utc);
  // For 2027-01-03T20:05:09Z this gives 03.01.2027 in Russian and 2027-01-03 otherwise; 20:05 UTC
  // follows and the seconds are dropped.
  const std::string date = language == text::Language::kRussian
                               ? utc.substr(8, 2) + "." + utc.substr(5, 2) + "." + utc.substr(0, 4)
                               : utc.substr(0, 10);
  return Q(date + " " + utc.substr(11, 5) + " UTC");
}

// A waiting step leaves the switch and takes the grey at the end, as would a state not named here.
QColor StateColour(StepState state) {
  switch (state) {
    case StepState::kPassed: return QColor(0, 130, 0);
    case StepState::kFailed: return QColor(200, 0, 0);
    case StepState::kSkipped: return QColor(150, 100, 30);
    case StepState::kWaiting: break;
  }
  return QColor(100, 100, 100);
}

// Draws top to bottom, beginning a new page where the next block does not
// fit; every page gets its number at the foot.
class Layout {
 public:
  // The page size is read once, here, so the resolution and page layout have to be set on the
  // writer before a Layout is made. On A4 with 15 mm margins the printable area is 180 by 267 mm.
  // Blocks end at 257 mm; the page number takes the last 6 mm, which leaves 4 mm between them.
  Layout(QPdfWriter& writer, text::Language language) : writer_(writer), painter_(&writer), language_(language) {
    width_ = writer.width();
    bottom_ = writer.height() - Mm(10);
    family_ = FontFamily();
  }
  // The last page gets its number here, since Need numbers a page only when it leaves it. Ending
  // the painter completes the PDF, so the writer must still exist at this point.
  ~Layout() {
    Foot();
    painter_.end();
  }

  // Millimetres to device units: 25.4 mm is 300 units, and the 32 mm QR code is about 378.
  double Mm(double mm) const { return mm * kDpi / 25.4; }
  QString Word(const char* russian) const { return QString::fromUtf8(text::TextIn(language_, russian)); }
  QFont Font(double points, bool bold = false) const {
    QFont font(family_);
    font.setPointSizeF(points);
    font.setBold(bold);
    // No ligatures: the text copied or searched in the PDF is what was written.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
  }
  QPainter& Painter() { return painter_; }
  double Y() const { return y_; }
  void Down(double by) { y_ += by; }
  double Width() const { return width_; }

  // Measures wrapped text without drawing it. The font is set first because boundingRect measures
  // with the painter's current font; the very tall rectangle leaves the height free, so only the
  // width makes lines wrap.
  double Height(const QString& text, const QFont& font, double width) {
    painter_.setFont(font);
    return painter_.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height();
  }
  // Room for `height` more, or a new page.
  void Need(double height) {
    // With the limit at 257 mm, a 9 mm block at 250 mm would end at 259 mm and so starts a new
    // page. The page number is drawn before newPage, because a page that has been left can no
    // longer be drawn on.
    if (y_ + height <= bottom_) return;
    Foot();
    writer_.newPage();
    ++page_;
    y_ = 0;
  }
  // Leaves the position alone, so that several texts can stand side by side on one row; the caller
  // moves down by the height returned, or by the tallest of the row.
  double Text(const QString& text, const QFont& font, double x, double width, QColor colour = Qt::black) {
    const double h = Height(text, font, width);
    painter_.setFont(font);
    painter_.setPen(colour);
    painter_.drawText(QRectF(x, y_, width, h), Qt::TextWordWrap, text);
    return h;
  }
  void Heading(const QString& text) {
    // Asks for more than the heading itself takes, so that a heading is not left alone at the foot
    // of a page.
    Need(Mm(14));
    Down(Mm(3));
    Down(Text(text, Font(12, true), 0, width_));
    painter_.setPen(QPen(QColor(120, 120, 120), Mm(0.3)));
    painter_.drawLine(QPointF(0, y_ + Mm(0.8)), QPointF(width_, y_ + Mm(0.8)));
    Down(Mm(2.5));
  }
  // "Label: value" rows in two columns.
  void Field(const QString& label, const QString& value, double labelWidth) {
    const QFont labelFont = Font(9.5), valueFont = Font(9.5, true);
    // The taller of the two sides sets the row height, so long notes that wrap do not run into the
    // next row. An empty value measures little, but the label still gives the row its height.
    const double h = std::max(Height(label, labelFont, labelWidth), Height(value, valueFont, width_ - labelWidth));
    Need(h + Mm(1));
    Text(label, labelFont, 0, labelWidth, QColor(70, 70, 70));
    Text(value.isEmpty() ? QStringLiteral("—") : value, valueFont, labelWidth, width_ - labelWidth);
    Down(h + Mm(1));
  }

 private:
  void Foot() {
    painter_.setFont(Font(8));
    painter_.setPen(QColor(100, 100, 100));
    const QString page = Word(words::kPage).replace(QStringLiteral("%s"), QString::number(page_));
    painter_.drawText(QRectF(0, writer_.height() - Mm(6), width_, Mm(6)), Qt::AlignRight | Qt::AlignBottom, page);
  }

  QPdfWriter& writer_;
  // Begun on the writer when the Layout is made and ended in the destructor. The fonts and pens
  // that callers set through Painter() stay set for whatever is drawn next.
  QPainter painter_;
  text::Language language_;
  QString family_;
  // Device units, with y_ counted from the top of the printable area and put back to 0 on each new
  // page.
  double width_ = 0, bottom_ = 0, y_ = 0;
  int page_ = 1;
};

// Fits the code and its white border into the box. A code of 29 modules takes 33 cells with the
// border, so in a 378 unit box a cell is about 11.5 units.
void DrawQr(QPainter& painter, const std::string& payload, const QRectF& box) {
  const qrcodegen::QrCode code = qrcodegen::QrCode::encodeText(payload.c_str(), qrcodegen::QrCode::Ecc::MEDIUM);
  const int quiet = 2;
  const int modules = code.getSize() + 2 * quiet;
  const double cell = std::min(box.width(), box.height()) / modules;
  painter.fillRect(QRectF(box.topLeft(), QSizeF(cell * modules, cell * modules)), Qt::white);
  // Dark modules are drawn half a unit larger than a cell, so that neighbours overlap and no thin
  // white lines show between them.
  for (int y = 0; y < code.getSize(); ++y)
    for (int x = 0; x < code.getSize(); ++x)
      if (code.getModule(x, y))
        painter.fillRect(QRectF(box.left() + (x + quiet) * cell, box.top() + (y + quiet) * cell, cell + 0.5, cell + 0.5),
                         Qt::black);
}

// Draws the table of steps in three columns. On a 180 mm wide page the names take 48 mm, the
// results 28 mm, the gaps 4 mm, and the values have the remaining 100 mm.
void DrawSteps(Layout& page, const RunRecord& run, text::Language language) {
  const double nameWidth = page.Mm(48), stateWidth = page.Mm(28), gap = page.Mm(2);
  const double valuesX = nameWidth + stateWidth + 2 * gap, valuesWidth = page.Width() - valuesX;
  const QFont head = page.Font(9, true), cell = page.Font(8.5), bold = page.Font(8.5, true);
  const auto header = [&] {
    page.Need(page.Mm(8));
    page.Text(page.Word(words::kStep), head, 0, nameWidth);
    page.Text(page.Word(words::kResult), head, nameWidth + gap, stateWidth);
    page.Down(page.Text(page.Word(words::kValues), head, valuesX, valuesWidth) + page.Mm(1.2));
  };
  header();
  for (const StepOutcome& step : run.steps) {
    const QString name = Q(StepNameIn(step.step, language));
    const QString state = page.Word(StateName(step.state));
    QString values = Q(ShownValues(step.values, language));
    // The detail goes on its own line below the measured values, or stands alone when there are
    // none.
    if (!step.detail.Empty()) values += (values.isEmpty() ? QString() : QStringLiteral("\n")) + Q(step.detail.In(language));
    // All three cells are measured before anything is drawn: a row is not split, and its tallest
    // cell decides whether it still fits.
    const double h = std::max({page.Height(name, cell, nameWidth), page.Height(state, bold, stateWidth),
                               page.Height(values, cell, valuesWidth)});
    // The position only drops when Need has begun a new page, so comparing it before and after
    // tells whether the column heads must be repeated.
    const double before = page.Y();
    page.Need(h + page.Mm(2));
    if (page.Y() < before) header();  // a new page: the column heads again
    QPainter& p = page.Painter();
    p.setPen(QPen(QColor(210, 210, 210), page.Mm(0.2)));
    p.drawLine(QPointF(0, page.Y()), QPointF(page.Width(), page.Y()));
    page.Down(page.Mm(0.8));
    page.Text(name, cell, 0, nameWidth);
    page.Text(state, bold, nameWidth + gap, stateWidth, StateColour(step.state));
    page.Text(values, cell, valuesX, valuesWidth);
    // With the 0.8 mm under the rule, this 1.2 mm makes up the 2 mm reserved above for the row.
    page.Down(h + page.Mm(1.2));
  }
}

void DrawSignatures(Layout& page, const RunRecord& run, text::Language language) {
  // Keeps the result, the signature lines and the date together on one page. The fixed steps below
  // take 6 + 12 + 12 = 30 mm, which leaves 12 mm for the two lines of text.
  page.Need(page.Mm(42));
  page.Down(page.Mm(6));
  // A failed step outweighs an unfinished run: a run that was stopped after a failure is reported
  // as failed. Green is kept for a run that is complete with nothing failed, so an unfinished one
  // is red too.
  const QString result = page.Word(!run.NoneFailed() ? words::kSomeFailed
                                   : run.Complete()  ? words::kAllPassed
                                                     : words::kUnfinished);
  page.Down(page.Text(result, page.Font(11, true), 0, page.Width(), run.NoneFailed() && run.Complete() ? StateColour(StepState::kPassed) : StateColour(StepState::kFailed)));
  page.Down(page.Mm(12));
  // Two lines of 85 mm with 10 mm between them on a 180 mm wide page.
  const double column = (page.Width() - page.Mm(10)) / 2;
  QPainter& p = page.Painter();
  p.setPen(QPen(Qt::black, page.Mm(0.25)));
  for (int i = 0; i < 2; ++i) {
    const double x = i * (column + page.Mm(10));
    p.drawLine(QPointF(x, page.Y()), QPointF(x + column, page.Y()));
    const QString who = page.Word(i == 0 ? words::kSignatureTechnician : words::kSignatureCustomer);
    const std::string& name = i == 0 ? run.vehicle.technician : run.vehicle.customer;
    p.setFont(page.Font(8));
    p.setPen(QColor(70, 70, 70));
    p.drawText(QRectF(x, page.Y() + page.Mm(1), column, page.Mm(5)), Qt::AlignLeft, who);
    if (!name.empty()) p.drawText(QRectF(x, page.Y() + page.Mm(5), column, page.Mm(5)), Qt::AlignLeft, Q(name));
    // The captions changed the pen to grey, so the black one for the signature line is set again
    // before the second pass.
    p.setPen(QPen(Qt::black, page.Mm(0.25)));
  }
  page.Down(page.Mm(12));
  // A run without a finishing time is dated by its start.
  page.Down(page.Text(page.Word(words::kDate) + QStringLiteral(": ") +
                          When(run.finished.empty() ? run.started : run.finished, language),
                      page.Font(9), 0, page.Width()));
}

}  // namespace

// A missing IMEI becomes a dash, so the text keeps both parts: IMEI:- RUN: and the identifier.
std::string QrPayload(const RunRecord& run) {
  return "IMEI:" + (run.controller.imei.empty() ? std::string("-") : run.controller.imei) + " RUN:" + run.runId;
}

QByteArray CertificatePdf(const RunRecord& run, text::Language language) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // The inner block matters: leaving it destroys the Layout first, which numbers the last page
    // and ends the painter, and then the writer. Only after that are the bytes complete and ready
    // to return.
    QPdfWriter writer(&buffer);
    writer.setResolution(kDpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
    writer.setCreator(QStringLiteral("Orvanta-Setup"));
    writer.setTitle(QString::fromUtf8(text::TextIn(language, words::kTitle)) + QStringLiteral(" ") + Q(run.runId));
    Layout page(writer, language);

    // Title with the QR code beside it.
    const double qr = page.Mm(32);
    // The text keeps 5 mm clear of the code: 180 - 32 - 5 = 143 mm.
    const double titleWidth = page.Width() - qr - page.Mm(5);
    const double top = page.Y();
    page.Down(page.Text(page.Word(words::kTitle), page.Font(17, true), 0, titleWidth));
    page.Down(page.Mm(1.5));
    page.Down(page.Text(page.Word(words::kSubtitle), page.Font(10), 0, titleWidth, QColor(60, 60, 60)));
    page.Down(page.Mm(2));
    page.Down(page.Text(page.Word(words::kRun) + QStringLiteral(" ") + Q(run.runId), page.Font(8.5), 0, titleWidth));
    page.Down(page.Text(page.Word(words::kStarted) + QStringLiteral(": ") + When(run.started, language) +
                            QStringLiteral(";  ") + page.Word(words::kFinished) + QStringLiteral(": ") +
                            (run.finished.empty() ? page.Word(words::kNotFinished) : When(run.finished, language)),
                        page.Font(8.5), 0, titleWidth));
    DrawQr(page.Painter(), QrPayload(run), QRectF(page.Width() - qr, top, qr, qr));
    page.Painter().setFont(page.Font(7));
    page.Painter().setPen(QColor(90, 90, 90));
    page.Painter().drawText(QRectF(page.Width() - qr, top + qr, qr, page.Mm(4)), Qt::AlignHCenter,
                            page.Word(words::kQrCaption));
    // Moves below the code and its caption, 36 mm from the top, when the title text is shorter;
    // when the text is longer the difference is negative and the position stays where it is.
    page.Down(std::max(0.0, top + qr + page.Mm(4) - page.Y()));

    const double labelWidth = page.Mm(62);
    const VehicleForm& v = run.vehicle;
    page.Heading(page.Word(words::kVehicle));
    page.Field(page.Word(words::kPlate), Q(v.plate), labelWidth);
    // VIN, IMEI and ID are not looked up as words, so they read the same in both languages.
    page.Field(QString::fromLatin1(words::kVin), Q(v.vin), labelWidth);
    page.Field(page.Word(words::kMakeModel), Q(v.makeModel), labelWidth);
    page.Field(page.Word(words::kOdometer), Q(v.odometerKm), labelWidth);
    page.Field(page.Word(words::kCustomer), Q(v.customer), labelWidth);
    page.Field(page.Word(words::kTechnician), Q(v.technician), labelWidth);
    if (!v.notes.empty()) page.Field(page.Word(words::kNotes), Q(v.notes), labelWidth);

    const ControllerIdentity& c = run.controller;
    page.Heading(page.Word(words::kController));
    page.Field(QStringLiteral("IMEI"), Q(c.imei), labelWidth);
    page.Field(QStringLiteral("ID"), QString::number(c.controllerId), labelWidth);
    page.Field(page.Word(words::kFirmware), Q(c.firmware), labelWidth);
    page.Field(page.Word(words::kReceiver), Q(text::TextIn(language, c.receiver)), labelWidth);
    page.Field(page.Word(words::kChecksum), Q(c.configChecksum), labelWidth);
    page.Field(page.Word(words::kProfile),
               c.profileName.empty() ? page.Word(words::kNoProfile) : Q(c.profileName + " (MD5 " + c.profileChecksum + ")"),
               labelWidth);

    page.Heading(page.Word(words::kSteps));
    DrawSteps(page, run, language);
    DrawSignatures(page, run, language);
  }
  return bytes;
}

bool WriteCertificate(const RunRecord& run, text::Language language, const std::filesystem::path& path,
                      std::string* error) {
  const QByteArray pdf = CertificatePdf(run, language);
  // Only a view of the PDF's bytes, so pdf has to live until the write is over.
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(pdf.constData()), size_t(pdf.size()));
  std::error_code why;
  if (!pdf.isEmpty() && WriteFileAtomically(path, bytes, &why) == WriteOutcome::kWritten) return true;
  // The error code is still unset when the PDF came out empty, because the write is then not
  // tried; the fixed text covers that case. The caller may pass null for error.
  if (error) *error = why ? why.message() : std::string("no PDF was made");
  return false;
}

}  // namespace orvanta::certificate
