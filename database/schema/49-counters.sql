-- Management-number counters: the last serial handed out per kind and prefix. Drawing a number
-- updates the counter row inside the caller's transaction, so two workstations never share a
-- number and a rolled-back save gives its number back.
CREATE TABLE ZX950MS (
  SEQ_KIND VARCHAR(20) NOT NULL,
  SEQ_PREFIX VARCHAR(20) NOT NULL,
  LAST_NO NUMERIC(15) NOT NULL,
  U_EMP_NO VARCHAR(8),
  U_DATE VARCHAR(19),
  U_IP VARCHAR(40),
  CONSTRAINT PK_ZX950MS PRIMARY KEY (SEQ_KIND, SEQ_PREFIX)
);
