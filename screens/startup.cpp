#include "screens/startup.h"

#include "runtime/application.h"
#include "screens/board.h"
#include "screens/navigation.h"

#include <QApplication>

namespace screens {

int runPelmora(int &argc, char **argv)
{
    QApplication app(argc, argv);
    rt::setUpApplication(app);
    const int status = rt::startProgram(form1());
    destroyForms();
    return status;
}

} // namespace screens
