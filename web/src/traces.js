// The trace files a run writes, in the order it creates them: the list
// of their names for the page and its test.
export const traceNames = ['DESIRED', 'Y_OUT', 'ERROR'];
