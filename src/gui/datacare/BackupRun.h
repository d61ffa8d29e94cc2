#pragma once

class QProgressBar;
class QWidget;

namespace ledgora {

class Books;

// The backup steps both backup windows share.
namespace backuprun {

enum class Result { Done, NoFolder, Failed };

// Backs up into the stored folder, or into one picked in `Tfmseldir` after the message when the stored
// one is unusable; `gauge` follows the archive. A failure is shown with its reason.
Result run(Books &books, QWidget *window, QProgressBar *gauge);

} // namespace backuprun

} // namespace ledgora
