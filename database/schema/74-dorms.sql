-- Dorm stays: one open stay (no end date) per occupant in all villages. The assignment screen
-- checks it before inserting; the index keeps two workstations from assigning one person at once.
CREATE UNIQUE INDEX UX_QI020MS_OPEN ON QI020MS (LODG_PERS) WHERE LODG_OUT_DATE IS NULL;
