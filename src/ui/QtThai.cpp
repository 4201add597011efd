/*
 * Installs two translators on the application so that Qt's dialogs speak Thai. The first is Qt's
 * own qtbase translation for Thai, installed only when it loads from Qt's translations folder. The
 * second is a built-in translator that answers a fixed table of context and source pairs. Qt asks
 * the translator installed last first, so the table's answers override Qt's. Anything the table
 * lacks gets an empty answer and falls through to Qt's translation or the untranslated text. The
 * install runs at most once per process, and later calls return the first result.
 */
#include "ui/QtThai.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

namespace vemba::ui {
namespace {

// One table entry: Qt's translation context and the exact source text, including any "&"
// accelerator marks, so "&Open" and "Open" need separate entries.
struct ThaiText {
  const char* context;
  const char* source;
  const char* thai;  // UTF-8
};

// Standard buttons (the platform theme names them for every button box) and the captions of
// the print, preview and file dialogs an operator meets first.
constexpr ThaiText kTexts[] = {
    {"QPlatformTheme", "OK", "ตกลง"},
    {"QPlatformTheme", "Save", "บันทึก"},
    {"QPlatformTheme", "Save All", "บันทึกทั้งหมด"},
    {"QPlatformTheme", "Open", "เปิด"},
    {"QPlatformTheme", "&Yes", "ใช่"},
    {"QPlatformTheme", "Yes to &All", "ใช่ทั้งหมด"},
    {"QPlatformTheme", "&No", "ไม่ใช่"},
    {"QPlatformTheme", "N&o to All", "ไม่ใช่ทั้งหมด"},
    {"QPlatformTheme", "Abort", "ยุติ"},
    {"QPlatformTheme", "Retry", "ลองใหม่"},
    {"QPlatformTheme", "Ignore", "ข้าม"},
    {"QPlatformTheme", "Close", "ปิด"},
    {"QPlatformTheme", "Cancel", "ยกเลิก"},
    {"QPlatformTheme", "Discard", "ไม่บันทึก"},
    {"QPlatformTheme", "Help", "วิธีใช้"},
    {"QPlatformTheme", "Apply", "ใช้"},
    {"QPlatformTheme", "Reset", "ตั้งใหม่"},
    {"QPlatformTheme", "Restore Defaults", "ค่าเริ่มต้น"},
    {"QPrintDialog", "Print", "พิมพ์"},
    {"QPrintDialog", "&Print", "&พิมพ์"},
    {"QPrintDialog", "&Options >>", "ตัวเลือก >>"},
    {"QPrintDialog", "&Options <<", "ตัวเลือก <<"},
    {"QPrintPreviewDialog", "Print Preview", "ตัวอย่างก่อนพิมพ์"},
    {"QPrintPreviewDialog", "Print", "พิมพ์"},
    {"QPrintPreviewDialog", "Close", "ปิด"},
    {"QPrintPreviewDialog", "Next page", "หน้าถัดไป"},
    {"QPrintPreviewDialog", "Previous page", "หน้าก่อน"},
    {"QPrintPreviewDialog", "First page", "หน้าแรก"},
    {"QPrintPreviewDialog", "Last page", "หน้าสุดท้าย"},
    {"QPrintPreviewDialog", "Zoom in", "ขยาย"},
    {"QPrintPreviewDialog", "Zoom out", "ย่อ"},
    {"QPrintPreviewDialog", "Portrait", "แนวตั้ง"},
    {"QPrintPreviewDialog", "Landscape", "แนวนอน"},
    {"QFileDialog", "&Open", "&เปิด"},
    {"QFileDialog", "&Save", "&บันทึก"},
    {"QFileDialog", "&Choose", "&เลือก"},
    {"QFileDialog", "Look in:", "ค้นใน:"},
    {"QFileDialog", "File &name:", "ชื่อแฟ้ม:"},
    {"QFileDialog", "Files of type:", "ชนิดแฟ้ม:"},
    {"QFileDialog", "Save As", "บันทึกเป็น"},
    {"QFileDialog", "Open", "เปิด"},
};

class ThaiButtonTexts final : public QTranslator {
 public:
  using QTranslator::QTranslator;

  // Searches the table in order, comparing context and source with strcmp. Disambiguation and
  // plural count are ignored, so every plural form gets the same text. An empty QString means "not
  // mine" and leaves the text to the next translator.
  QString translate(const char* context, const char* source, const char* disambiguation,
                    int n) const override {
    (void)disambiguation;
    (void)n;
    // Guards strcmp against a null context or source.
    if (context == nullptr || source == nullptr) return {};
    for (const ThaiText& t : kTexts) {
      if (std::strcmp(t.context, context) == 0 && std::strcmp(t.source, source) == 0) {
        return QString::fromUtf8(t.thai);
      }
    }
    return {};
  }
  // The translator loads no file, yet it holds texts, so it reports itself as not empty.
  bool isEmpty() const override { return false; }
};

}  // namespace

bool installThaiTexts(QCoreApplication& application) {
  // These are process-wide, not per application, so a second call with any application only
  // returns the first answer.
  static bool installed = false;
  static bool found = false;
  if (installed) return found;
  installed = true;
  // Qt's translation first: translators installed later are asked first, so the program's own
  // texts stand over Qt's where both have one.
  auto* qt = new QTranslator(&application);
  // QTranslator::load with a locale searches qtbase_ plus the locale's name forms in Qt's
  // translations folder.
  found = qt->load(QLocale(QLocale::Thai, QLocale::Thailand), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  if (found) {
    QCoreApplication::installTranslator(qt);
  } else {
    // When the file was not found, the translator was never installed, so it is removed at once
    // instead of waiting for the application to delete it.
    delete qt;
  }
  // This is installed whether or not Qt's file was found. The application owns it as its parent.
  QCoreApplication::installTranslator(new ThaiButtonTexts(&application));
  return found;
}

}  // namespace vemba::ui
