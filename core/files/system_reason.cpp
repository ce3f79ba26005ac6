/*
 * Turns a failed system call's errno or error_code into a fixed Japanese phrase for the messages
 * shown to the user. The int overload is one switch over errno values, with some values sharing a
 * phrase. The error_code overload sends the generic and system categories through that switch and
 * leaves any other category to its own message.
 */
#include "core/files/system_reason.h"

#include <cerrno>

namespace ravelo {

std::string systemReason(int err) {
    switch (err) {
        // Zero, a failure reported with no errno set, gets a phrase of its own rather than falling
        // to the numbered default.
        case 0:
            return "原因の分からないエラーです";
        case EACCES:
            return "アクセスが拒否されました (権限がありません)";
        case EPERM:
            return "この操作は許可されていません";
        case EROFS:
            return "読み取り専用のファイルシステムです";
        case ENOSPC:
            return "ディスクの空き容量が足りません";
        case EDQUOT:
            return "ディスクの使用量の上限 (クォータ) に達しました";
        case EFBIG:
            return "ファイルが大きすぎます";
        case ENAMETOOLONG:
            return "ファイル名またはパスが長すぎます";
        case ENOENT:
            return "ファイルまたはフォルダーが見つかりません";
        case ENOTDIR:
            return "パスの途中にフォルダーでないものがあります";
        case EISDIR:
            return "ファイルではなくフォルダーです";
        case EEXIST:
            return "同じ名前のものが既にあります";
        case ENOTEMPTY:
            return "フォルダーが空ではありません";
        case ELOOP:
            return "シンボリックリンクが多すぎるか、循環しています";
        case EXDEV:
            return "別のファイルシステムへは移動できません";
        case EBUSY:
            return "ファイルまたは装置が使用中です";
        case ETXTBSY:
            return "ファイルが実行中のため書き込めません";
        case EIO:
            return "入出力エラーが発生しました (ディスクや装置の不調の可能性があります)";
        case EMFILE:
        // The process's limit and the system's limit read the same to the user.
        case ENFILE:
            return "開いているファイルが多すぎます";
        case ENOMEM:
            return "メモリが足りません";
        case EINVAL:
            return "無効な引数です";
        case EBADF:
            return "ファイルが開かれていません";
        case EINTR:
            return "処理が中断されました";
        case EAGAIN:
            return "一時的に利用できません";
        case ENXIO:
        case ENODEV:
            return "装置が見つかりません";
        case EMLINK:
            return "リンクが多すぎます";
        case EOVERFLOW:
            return "値が大きすぎて扱えません";
        case EOPNOTSUPP:
            return "この操作には対応していません";
        case ENOLCK:
            return "ロックを使えません (ファイルシステムがロックに対応していません)";
        case ESTALE:
            return "ネットワーク上のファイルが無効になりました";
        case ETIMEDOUT:
            return "時間内に応答がありませんでした";
        // These connection and route failures all share one phrase.
        case ENETDOWN:
        case ENETUNREACH:
        case EHOSTDOWN:
        case EHOSTUNREACH:
        case ECONNRESET:
        case ECONNABORTED:
        case ENOLINK:
            return "ネットワークに接続できません";
        case ECANCELED:
            return "処理が取り消されました";
        default:
            // An errno with no case keeps its number: 1234 gives the default text ending in "(番号
            // 1234)".
            return "システムエラー (番号 " + std::to_string(err) + ")";
    }
}

std::string systemReason(const std::error_code& ec) {
    // Values of both categories are read as errno numbers, so they share the table. Any other
    // category, such as one from a library, falls back to its own untranslated message.
    if (ec.category() == std::generic_category() || ec.category() == std::system_category())
        return systemReason(ec.value());
    return ec.message();
}

}  // namespace ravelo
