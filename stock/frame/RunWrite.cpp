/*
 * Runs a save or delete callback, shows a DocumentRefused as a warning and a DbError as an error,
 * and returns true only when the callback finished.
 */
#include "RunWrite.h"

#include "DbError.h"
#include "DialogService.h"
#include "StockPosting.h"

bool runWrite(const std::function<void()> &write)
{
    try {
        write();
        return true;
    } catch (const DocumentRefused &e) {
        dialogs().warning(e.message());
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
    return false;
}
