#include "Unit_INI_ResdWrite.h"

#include "Unit1.h"
#include "Unit2.h"

void ReadWritePositions(bool Write)
{
    if (Write)
        return;
    Form1->move(100, 100);
    Form2->move(100, 100);
}
