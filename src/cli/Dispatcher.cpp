/*
 * Runs one invocation of the command-line tool. It reads the global options that come before the
 * command, picks the command from a fixed table by its leading words, and hands the remaining
 * words to that command's handler. The same table drives the help text, so adding a row both
 * registers a command and documents it. Global options take effect as they are read: --home sets
 * the program folder and --database sets the environment variable at once. After that the working
 * date is applied, RestoreService::recover runs and a CliContext is built. Failures are caught in
 * one place and turned into a message and an exit code.
 */
#include "Dispatcher.h"

#include "CliContext.h"
#include "CliFailure.h"
#include "Commands.h"
#include "JsonOut.h"
#include "auth/Rights.h"
#include "datacare/RestoreService.h"
#include "db/DbError.h"
#include "platform/AppPaths.h"
#include "settings/WorkingDate.h"

#include <cstdio>

namespace ledgora::cli {

namespace {

using Handler = QJsonObject (*)(CliContext &, const QStringList &);

// One row of the command table: the name that selects it, the three help strings that help prints,
// and the function that does the work.
struct Command {
    // Split on single spaces when matched, so a two-word name needs both words, in order.
    const char *name; // one or two words
    const char *synopsis;
    const char *does;
    const char *example;
    // Receives the context and only the words after the command name.
    Handler handler;
};

// clang-format off
const Command Table[] = {
    {"init", "init",
     "lays out a fresh data folder in --home (as ledgora --create-data); with --database, fresh books in "
     "that empty server database (and the folder's skin when --home has none)",
     "ledgora-cli --home /srv/books init", commands::init},
    {"setting get", "setting get KEY", "prints one settings key",
     "ledgora-cli setting get okandprint", commands::settingGet},
    {"setting set", "setting set KEY VALUE",
     "writes one settings key (not the balance, period and version keys the books keep)",
     "ledgora-cli setting set ysksx 5000", commands::settingSet},
    {"opening", "opening --cash A --bank A [--company N --address A --phone P]",
     "the opening-balance wizard's \"完成\": opening cash and bank, company details",
     "ledgora-cli opening --cash 1000 --bank 25000.5 --company 示例商行", commands::opening},
    {"category add", "category add --parent ID --name N [--memo M]",
     "a category under an income or expense category; prints {\"id\": ...}",
     "ledgora-cli category add --parent 47 --name 快递费", commands::categoryAdd},
    {"partner add",
     "partner add --name N --contact C [--number C12345678] [--group ID] [--phone P] [--sex 男|女]\n"
     "            [--tax-number T] [--bank-account B] [--address A] [--memo M]",
     "a partner (number generated when absent); prints {\"id\": ..., \"number\": ...}",
     "ledgora-cli partner add --name 华兴贸易 --contact 王五 --group 22", commands::partnerAdd},
    {"group add", "group add --name N [--parent ID]", "a partner group; prints {\"id\": ...}",
     "ledgora-cli group add --name 华东客户 --parent 22", commands::groupAdd},
    {"staff add",
     "staff add --name N [--number 12345] [--rights R1,R2,...] [--phone P] [--department D]\n"
     "          [--address A] [--bank-account B] [--memo M]",
     "a staff member with the given right columns ticked (允许当前选择的员工登录Ledgoraqx to log in);\n"
     "      first password: the configured default staff password",
     "ledgora-cli staff add --name 李四 --rights 允许当前选择的员工登录Ledgoraqx,收款单qx,统计与报表qx",
     commands::staffAdd},
    {"import partners", "import partners FILE",
     "partners from the first sheet of an .xls, .xlsx or .csv file, all or none; prints\n"
     "      {\"imported\": n, \"skipped\": [{\"record\", \"message\"}], \"warnings\": [{\"record\", \"message\"}],\n"
     "       \"renamed\": [{\"from\", \"to\"}]}; a warning is a row imported that needs checking",
     "ledgora-cli import partners 客户资料.xlsx", commands::importPartners},
    {"post", "post FILE",
     "posts one voucher from a JSON file (- for stdin); prints {\"id\": ..., \"number\": ...}.\n"
     "      A file holding an array of vouchers posts them one after another, each in a write of its\n"
     "      own; prints {\"vouchers\": [...]} with {\"id\", \"number\"} or {\"error\"} for each",
     "ledgora-cli --today 2026-01-05 post receipt.json", commands::post},
    {"draft", "draft FILE", "saves a voucher JSON as a draft; prints {\"id\": ...}",
     "ledgora-cli draft - < receipt.json", commands::draft},
    {"reverse", "reverse NUMBER", "red reversal of a posted voucher",
     "ledgora-cli reverse SK20260105001", commands::reverse},
    {"ledger", "ledger cash|bank --from D --to D", "the cash-flow ledger rows and the current balance",
     "ledgora-cli ledger cash --from 2026-01-01 --to 2026-01-31", commands::ledger},
    {"partners", "partners", "the reconciliation: every partner with receivable and payable, and the totals",
     "ledgora-cli partners", commands::partners},
    {"partner-ledger", "partner-ledger ID|NUMBER [--from D --to D]",
     "the partner detail ledger rows (the whole history without a range)",
     "ledgora-cli partner-ledger C40213377 --from 2026-01-01 --to 2026-03-31", commands::partnerLedger},
    {"journal", "journal --from D --to D [--handler TEXT]", "the income and expense journal",
     "ledgora-cli journal --from 2026-01-05 --to 2026-01-05 --handler 10231-张三", commands::journal},
    {"export", "export cash|bank|partners|partner-ledger|journal ... --out FILE.xlsx",
     "the spreadsheet export of that report, with the report's own arguments",
     "ledgora-cli export cash --from 2026-01-01 --to 2026-01-31 --out cash.xlsx", commands::exportReport},
    {"backup", "backup [--to DIR]",
     "backs the data folder up into DIR/backup.bak (else the stored backup folder) and stores the folder",
     "ledgora-cli backup --to /mnt/usb", commands::backup},
    {"restore", "restore FILE [--yes]",
     "replaces the data folder with the backup FILE (books of this version only); needs the user's own\n"
     "      --password, as the window asks for it (no login at all when the program folder has no books)",
     "ledgora-cli --password MYPASS restore /mnt/usb/backup.bak --yes", commands::restore},
    {"rebuild", "rebuild [--keep partners,staff,categories] [--yes]",
     "empties the books back to before the opening balances, keeping what --keep names; super user only,\n"
     "      with the user's own --password",
     "ledgora-cli --password MYPASS rebuild --keep partners --yes", commands::rebuild},
    {"migrate", "migrate --to URL|DIR",
     "copies the books to the other engine in one transaction: file books onto the empty server database\n"
     "      URL, or server books (--database) into the new program folder DIR; checks every table's rows and\n"
     "      every cash, bank and partner balance; super user only; progress on a terminal",
     "ledgora-cli --home /srv/books migrate --to postgresql://ledgora@db.example/books", commands::migrate},
    {"compact", "compact", "checks the main books for damage and rewrites them into the least space",
     "ledgora-cli compact", commands::compact},
    {"close-month", "close-month --date D --name N [--yes]",
     "month-end: closes the open period up to D under the name N; without --yes the question is the error",
     "ledgora-cli close-month --date 2026-01-31 --name 一月 --yes", commands::closeMonth},
    {"close-year", "close-year --date D --name N [--yes]",
     "year-end: archives and empties the year's ledgers, the next period starts after D; then compacts",
     "ledgora-cli close-year --date 2026-12-31 --name 2026年 --yes", commands::closeYear},
    {"undo-month", "undo-month [--yes]",
     "takes back the last month-end; super user only, with the user's own --password, as the window\n"
     "      asks for it",
     "ledgora-cli --password MYPASS undo-month --yes", commands::undoMonth},
    {"months", "months", "the settled months, oldest first", "ledgora-cli months", commands::months},
    {"statement", "statement NAME",
     "the statements the month-end NAME stored: profitLoss (item, amount, cumulative) and assets (item, amount)",
     "ledgora-cli statement 一月", commands::statement},
    {"bank import", "bank import FILE [--template NAME] [--save-template NAME]",
     "a bank statement (.xls, .xlsx or .csv) into the books, all or none; its columns found by their usual\n"
     "      names, or as the template NAME keeps them; lines already imported are skipped; prints\n"
     "      {\"imported\", \"duplicates\", \"from\", \"to\", \"closingBalance\", \"columns\"}; a broken running\n"
     "      balance is refused naming the row",
     "ledgora-cli bank import 工行对账单.xls --save-template 工商银行", commands::bankImport},
    {"bank match", "bank match [--days N]",
     "ticks statement lines off against bank-ledger rows of the same amount within N days (3);\n"
     "      prints {\"matched\", \"statementUnmatched\", \"ledgerUnmatched\"}",
     "ledgora-cli bank match --days 5", commands::bankMatch},
    {"bank reconcile", "bank reconcile --date D",
     "the balance reconciliation statement on D: both balances, the unticked items of each side and\n"
     "      the two adjusted balances",
     "ledgora-cli bank reconcile --date 2026-01-31", commands::bankReconcile},
    {"reminders", "reminders [--partner ID]",
     "the partners whose receivable or payable reaches the limits ysksx and yfksx, as the reminder window lists them",
     "ledgora-cli reminders", commands::reminders},
    {"update-key", "update-key SECRET_FILE",
     "makes a signing key pair for update archives: the secret key into a new file, the public key\n"
     "      printed for update/public_key in ledgora.conf",
     "ledgora-cli update-key ~/ledgora-update.key", commands::updateKey},
    {"sign-update", "sign-update ARCHIVE --key SECRET_FILE", "writes ARCHIVE.sig, the signature the program checks",
     "ledgora-cli sign-update ledgora-1.70.zip --key ~/ledgora-update.key", commands::signUpdate},
};
// clang-format on

const char *const VoucherHelp =
    "Voucher JSON (post, draft):\n"
    "  {\"kind\": \"收款单\"|\"付款单\"|\"收入单\"|\"现金支出\"|\"往来支出\"|\"提现转帐\",\n"
    "   \"date\": \"2026-01-05\" (today when absent), \"number\": \"SK20260105001\" (a fresh one when "
    "absent),\n"
    "   \"partner\": partner number or id, \"handler\": \"<职员编号>-<职员姓名>\", \"note\": ..., "
    "\"summary\": ...,\n"
    "   \"lines\": [{\"subject\": account or category name or id, \"amount\": \"1250.5\", \"remark\": "
    "...}],\n"
    "   transfer lines: [{\"from\": \"现金\", \"to\": \"银行存款\", \"amount\": \"500\", \"remark\": ...}],\n"
    "   \"settlement\": {\"account\": \"现金\", \"amount\": \"300\"} (收入单 and 往来支出 only),\n"
    "   \"confirm\": true|false}\n"
    "  Amounts are decimal strings with at most two decimals. \"confirm\": true answers yes to every\n"
    "  question the rules ask (3-day gap, first posting, amount mismatch); false refuses with the question.\n"
    "  Example: {\"kind\": \"收款单\", \"partner\": \"C40213377\", \"handler\": \"admin-超级管理员\",\n"
    "            \"lines\": [{\"subject\": \"现金\", \"amount\": \"300\"}], \"confirm\": true}\n";

// Scans the table in order and returns the first row whose name words equal the leading words.
// used reports how many words the name took, so run passes the rest to the handler. Example: post
// receipt.json matches post with used 1, which leaves receipt.json. With too few words the prefix
// is shorter than the name and cannot match.
const Command *find(const QStringList &words, qsizetype &used) {
    for (const Command &command : Table) {
        const QStringList name = QString::fromUtf8(command.name).split(QLatin1Char(' '));
        if (words.mid(0, name.size()) == name) {
            used = name.size();
            return &command;
        }
    }
    // No row matched, and used is left unchanged.
    return nullptr;
}

// The options given before the command, plus the command words themselves.
struct Globals {
    // Without --user the login name is the Rights::Admin text, the admin default that the help
    // names.
    QString user = QString::fromUtf8(Rights::Admin);
    // Left empty when --password is absent, and handed to the context as it is, so an absent
    // password and a typed one stay distinguishable.
    std::optional<QString> password;
    // Kept as text until applyToday checks it.
    std::optional<QString> today;
    bool help = false;
    // Everything from the first word that is not a global option.
    QStringList command;
};

// Reads options from the second argument on, skipping the program name. It stops at the first word
// that is neither a known option nor help, and any option after that belongs to the command.
// Example: --home /srv init --x sets the home to /srv and gives the command init --x.
Globals readGlobals(const QStringList &arguments) {
    Globals globals;
    qsizetype i = 1;
    // Takes the next argument as the option's value and moves i past it, and an option with
    // nothing after it is a usage error. The value is not checked for a leading "--".
    const auto valueOf = [&](const QString &option) {
        if (i + 1 >= arguments.size())
            throw CliFailure::usage(option + QStringLiteral(" needs a value"));
        return arguments.at(++i);
    };
    for (; i < arguments.size(); ++i) {
        const QString &word = arguments.at(i);
        // The plain word help is recognised here only before the command. Later in the line, only
        // --help among the command words asks for help.
        if (word == QLatin1String("--help") || word == QLatin1String("-h") || word == QLatin1String("help"))
            globals.help = true;
        else if (word == QLatin1String("--home"))
            AppPaths::setHome(valueOf(word));
        else if (word == QLatin1String("--database"))
            // As LEDGORA_DATABASE_URL would: it names the books before ledgora.conf does.
            qputenv("LEDGORA_DATABASE_URL", valueOf(word).toUtf8());
        else if (word == QLatin1String("--user"))
            globals.user = valueOf(word);
        else if (word == QLatin1String("--password"))
            globals.password = valueOf(word);
        else if (word == QLatin1String("--today"))
            globals.today = valueOf(word);
        else if (word.startsWith(QLatin1String("--")))
            throw CliFailure::usage(QStringLiteral("unknown option ") + word);
        else
            break;
    }
    // When the loop runs out of arguments, i equals the size and the command list is empty.
    globals.command = arguments.mid(i);
    // The environment is only a fallback: --today always wins over LEDGORA_TODAY.
    if (!globals.today && qEnvironmentVariableIsSet("LEDGORA_TODAY"))
        globals.today = qEnvironmentVariable("LEDGORA_TODAY");
    return globals;
}

// The working date for this run, as the working-date dialog sets it.
void applyToday(const std::optional<QString> &today) {
    // When no date was given, nothing is applied.
    if (!today)
        return;
    const QDate date = WorkingDate::parse(*today);
    // WorkingDate::parse decides which forms are accepted, and an invalid result becomes a usage
    // error that carries its message.
    if (!date.isValid())
        throw CliFailure::usage(QStringLiteral("--today: ") + WorkingDate::InvalidDateMessage);
    WorkingDate::apply(date);
}

// Sends each failure where its kind belongs: JSON on stdout for those that print an error,
// otherwise a prefixed line on stderr. It then returns the failure's own exit code.
int fail(const CliFailure &failure) {
    if (failure.printsError())
        JsonOut::printError(failure.text);
    else
        JsonOut::printLine(stderr, QStringLiteral("ledgora-cli: ") + failure.text);
    return failure.exitCode();
}

} // namespace

// Assembles the help from the fixed global-option text, one entry per table row in table order,
// the voucher JSON description, and the rules for output and exit codes.
QString Dispatcher::help() {
    QString text = QStringLiteral(
        "ledgora-cli: the books without the window\n\n"
        "usage: ledgora-cli [--home DIR] [--database URL] [--user NO --password PW] [--today YYYY-MM-DD] "
        "COMMAND ...\n\n"
        "  --home DIR    the program folder (else LEDGORA_HOME, else the executable's folder)\n"
        "  --database URL the books on a PostgreSQL server, as a libpq connection string (else\n"
        "                LEDGORA_DATABASE_URL, else database/url in ledgora.conf, else the file books of\n"
        "                the program folder); keep its password in ~/.pgpass or PGPASSWORD, not here\n"
        "  --user NO     the staff number to log in as (default admin); the user needs the right\n"
        "                the matching window needs\n"
        "  --password PW that user's password (default: the configured default password)\n"
        "  --today D     the working date of this run (else LEDGORA_TODAY, else the clock)\n\n"
        "Commands:\n");
    for (const Command &command : Table) {
        // Each entry is the synopsis, the description and an example, each on its own indented
        // line.
        text += QStringLiteral("  %1\n      %2\n      e.g. %3\n")
                    .arg(QString::fromUtf8(command.synopsis), QString::fromUtf8(command.does),
                         QString::fromUtf8(command.example));
    }
    text += QLatin1Char('\n') + QString::fromUtf8(VoucherHelp);
    text += QStringLiteral(
        "\nOutput: one JSON document on stdout; dates YYYY-MM-DD, amounts as decimal strings.\n"
        "Exit codes: 0 done; 1 refused by the rules ({\"error\": \"<message>\"} on stdout);\n"
        "2 usage error (message on stderr); 3 login failed or right missing (message on stderr);\n"
        "4 the database engine failed, e.g. damaged books ({\"error\": \"<message>\"} on stdout).\n");
    return text;
}

// Returns the process exit code, and a CliFailure or DbError never escapes, because both become an
// exit code through fail.
int Dispatcher::run(const QStringList &arguments) {
    try {
        const Globals globals = readGlobals(arguments);
        // Help is printed when it is asked for or when no command was given. A bare ledgora-cli
        // has no command and no --help, so it prints to stderr and exits 2. ledgora-cli post
        // --help prints to stdout and exits 0.
        if (globals.help || globals.command.contains(QStringLiteral("--help")) || globals.command.isEmpty()) {
            const bool asked = !globals.command.isEmpty() || globals.help;
            JsonOut::printLine(asked ? stdout : stderr, help());
            return asked ? 0 : 2;
        }
        qsizetype used = 0;
        const Command *command = find(globals.command, used);
        if (!command)
            throw CliFailure::usage(QStringLiteral("unknown command \"%1\" (see ledgora-cli --help)")
                                        .arg(globals.command.mid(0, 2).join(QLatin1Char(' '))));
        // The date is checked only after the command name is known, so an unknown command fails
        // even with a bad --today. It is still applied before recovery and login.
        applyToday(globals.today);
        // Runs on the program folder before the context is built, so it sees the folder that
        // --home or the default picked.
        RestoreService::recover(AppPaths::home());
        // Built only for a known command and after the globals are applied, and its user and
        // password are those of this run.
        CliContext context(globals.user, globals.password);
        // The handler's JSON is printed only when the handler returns, so a throw skips printing
        // and lands in the catch blocks below.
        JsonOut::print(command->handler(context, globals.command.mid(used)));
        return 0;
    } catch (const CliFailure &failure) {
        return fail(failure);
    } catch (const DbError &error) {
        // An engine error becomes an engine failure, which the help documents as exit code 4.
        return fail(CliFailure::engineFailed(error.message()));
    }
}

} // namespace ledgora::cli
