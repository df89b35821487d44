// One side of the report benchmark run once in a process of its own, so that what it costs is
// its own: the CPU time of every thread of the process during the run (user and system), its
// wall time, and its peak resident memory during the run, beside the memory it held as the
// run began. The benchmark (ReportFormBench.cpp) starts the bench binary again with the
// arguments of `runApart`; the child runs `oneRun` and writes its outcome on one line of its
// standard output.
//
// Every child keeps freed memory as the program does (the allocator setting of its main), but for
// the one side that shows the plain program with the allocator's default. The report form's
// children start as the program does (the libraries registered, the connection and shared
// recordsets open on the database), then print from the report filter's choice; the plain
// program's children start a Qt application and nothing else.
#pragma once

#include <QDate>
#include <QString>

namespace bench {

enum class Side {
    FormPages,        // the report form into the page store, the preview closed when it waits
    FormPdf,          // the same run printed from the preview to the PDF printer
    PlainRecords,     // the plain program writing each item as a record and its text
    PlainPictures,    // the plain program drawing each page into a picture
    PlainPdf,         // the plain program drawing into a QPdfWriter
    PlainPdfDefault,  // the same, the allocator left as the C library sets it
};

struct Outcome {
    QString failure;  // why the run gave no outcome; empty when it did
    int pages = 0;
    QString lastTotal;  // the total as the last page shows it
    double cpuSeconds = 0;
    double wallSeconds = 0;
    double peakMiB = 0;   // resident, during the run
    double startMiB = 0;  // resident as the run began
    double outputMB = 0;  // what the run wrote
};

// The child's whole life when the arguments ask for one run; false when they do not.
bool isOneRun(int argc, char** argv);
int oneRun(int argc, char** argv);

// Runs `side` over the cheques issued from `from` to `to` in the database of `databaseFolder`,
// writing `output`, in a child process; waits for it.
Outcome runApart(Side side, const QString& databaseFolder, QDate from, QDate to, const QString& output);

}  // namespace bench
