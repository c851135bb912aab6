-- @postgres
-- The plans' other month and day columns hold their one format too: the plan month 'YYYYMM', which
-- the plan screens' closings and months compare, and the substitute day 'YYYY-MM-DD'.
ALTER TABLE QB020MS ADD CONSTRAINT CK_QB020MS_PLAN_MONT CHECK (PLAN_MONT ~ '^[0-9]{4}(0[1-9]|1[0-2])$') NOT VALID;
-- @postgres
ALTER TABLE QB021MS ADD CONSTRAINT CK_QB021MS_PLAN_MONT CHECK (PLAN_MONT ~ '^[0-9]{4}(0[1-9]|1[0-2])$') NOT VALID;
-- @postgres
ALTER TABLE QB020MS ADD CONSTRAINT CK_QB020MS_REPL_DATE CHECK (REPL_DATE ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
-- @postgres
ALTER TABLE QB021MS ADD CONSTRAINT CK_QB021MS_REPL_DATE CHECK (REPL_DATE ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
